// Recovery copies: writing the copy of the largest design against saving it
// (both whole or not at all), and what following a window's changes adds to
// recording a step, the one part of it that runs while the user draws.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "app/SharedState.h"
#include "design/DesignFile.h"
#include "design/FOOK.h"
#include "design/Recovery.h"
#include "design/RecoveryCopies.h"
#include "design/SlotModel.h"

namespace {
constexpr int kSteps = 1000;

// A loaded design window of slot 0, outside any main window; followed by the
// recovery copies or not.
FOOK &window(bool followed)
{
    static FOOK *plain = nullptr, *watched = nullptr;
    FOOK *&w = followed ? watched : plain;
    if (!w) {
        w = new FOOK;
        w->loadForm();
        if (followed)
            followForRecovery(*w);
    }
    return *w;
}

void recordSteps(benchmark::State &state, bool followed)
{
    QTemporaryDir state_home;
    qputenv("XDG_STATE_HOME", state_home.path().toLocal8Bit());
    startValues();
    startRecoveryCopies();
    FOOK &w = window(followed);
    TOOLNO = 0;
    DRAGX1 = 2400, DRAGY1 = 1200, DRAGX2 = 3000, DRAGY2 = 1800;
    for (auto _ : state) {
        STEPTABLE = StepTable();
        STEPTABLE.reset();
        CURDESIGN = 0;
        for (int i = 0; i < kSteps; ++i)
            ADDSTEP();
        benchmark::DoNotOptimize(w.isChanged());
    }
    endRecoveryCopies();
    state.SetItemsProcessed(state.iterations() * kSteps);
}
} // namespace

static void BM_RecordSteps_Followed(benchmark::State &state) { recordSteps(state, true); }
BENCHMARK(BM_RecordSteps_Followed)->Unit(benchmark::kMicrosecond);

static void BM_RecordSteps_Unfollowed(benchmark::State &state) { recordSteps(state, false); }
BENCHMARK(BM_RecordSteps_Unfollowed)->Unit(benchmark::kMicrosecond);

// One copy written again and again, as a design under steady change is.
static void BM_RecoveryCopy(benchmark::State &state)
{
    QTemporaryDir folder;
    RecoveryCopy copy;
    copy.slot = 0;
    copy.design = {QStringLiteral("ベンチ"), 0, mixedSteps(int(state.range(0)))};
    copy.path = folder.path() + QStringLiteral("/design.qrw");
    for (auto _ : state)
        benchmark::DoNotOptimize(bool(writeRecoveryCopy(folder.path(), copy)));
}
BENCHMARK(BM_RecoveryCopy)->Arg(1)->Arg(32767)->Unit(benchmark::kMillisecond);
