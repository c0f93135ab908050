// Recovery copies: writing the copy of the largest design against saving it
// (both whole or not at all), and what following a window's changes adds to
// recording a step, the one part of it that runs while the user draws.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ui/state/SharedState.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/recovery/Recovery.h"
#include "ui/recovery/RecoveryCopies.h"
#include "core/files/PrivateFolder.h"

namespace {
constexpr int kSteps = 1000;

void recordSteps(benchmark::State &state, bool followed)
{
    QTemporaryDir stateHome;
    qputenv("XDG_STATE_HOME", stateHome.path().toLocal8Bit());
    startValues();
    startRecoveryCopies();
    // The one design window of slot 0, outside any main window: every
    // loaded window of the slot hears of its steps.
    FOOK w;
    w.loadForm();
    if (followed)
        followForRecovery(w);
    for (auto _ : state) {
        recordHackles(kSteps);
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
    QTemporaryDir dir;
    const PrivateFolder folder = openPrivateFolders(dir.path(), {});
    RecoveryCopy copy;
    copy.slot = 0;
    copy.design = {QStringLiteral("ベンチ"), 0, mixedSteps(int(state.range(0)))};
    copy.path = dir.path() + QStringLiteral("/design.qrw");
    for (auto _ : state)
        benchmark::DoNotOptimize(bool(writeRecoveryCopy(folder, copy)));
}
BENCHMARK(BM_RecoveryCopy)->Arg(1)->Arg(32767)->Unit(benchmark::kMillisecond);

// The copy's bytes alone: the design encoded, every step kept.
static void BM_RecoveryCopyBytes(benchmark::State &state)
{
    const DesignData design{QStringLiteral("ベンチ"), 0, mixedSteps(int(state.range(0)))};
    QByteArray bytes;
    for (auto _ : state) {
        writeDesignBytes(design, bytes);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_RecoveryCopyBytes)->Arg(32767)->Unit(benchmark::kMillisecond);
