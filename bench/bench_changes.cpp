// Changes to the largest design (32,767 mixed steps) in a shown design
// window, each with the redraw it asks for, against a full redraw of the
// same design: switching, taking back and nudging the last step; editing
// and moving step 16,000. The kept pictures' memory is a counter.
#include <QCoreApplication>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/DesignChanges.h"
#include "ui/design/FOOK.h"
#include "ui/design/RedrawRequests.h"
#include "ui/state/SharedState.h"

namespace {
// The window, the design drawn once through its own changes so that its
// pictures are kept.
FOOK &designWindow()
{
    static FOOK *f = [] {
        auto *form = new FOOK;
        form->loadForm();
        form->show();
        startValues();
        loadDesign(mixedSteps(MAXSTEPS));
        form->stepsChanged(1, 0);
        while (redrawsPending())
            QCoreApplication::processEvents();
        return form;
    }();
    return *f;
}

void settle()
{
    while (redrawsPending())
        QCoreApplication::processEvents();
}

void counters(benchmark::State &state, const FOOK &f)
{
    state.counters["kept_MiB"] = double(f.keptBoard().bytes()) / (1 << 20);
    state.counters["steps_MiB"] = double(MAXSTEPS) * sizeof(STEPREC) / (1 << 20);
}
} // namespace

static void BM_Changes_FullRedraw(benchmark::State &state)
{
    FOOK &f = designWindow();
    for (auto _ : state) {
        f.paintBoard();
        REDRAWSTEPS(f.canvas());
    }
    // The full redraw forgot them: drawn again for the others.
    f.stepsChanged(1, 0);
    settle();
    counters(state, f);
}
BENCHMARK(BM_Changes_FullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Changes_ToggleLast(benchmark::State &state)
{
    FOOK &f = designWindow();
    for (auto _ : state) {
        f.record(new ToggleStep(f, MAXSTEPS, false));
        settle();
    }
    counters(state, f);
}
BENCHMARK(BM_Changes_ToggleLast)->Unit(benchmark::kMillisecond);

static void BM_Changes_UndoLast(benchmark::State &state)
{
    FOOK &f = designWindow();
    f.record(new ToggleStep(f, MAXSTEPS, false));
    settle();
    bool back = true;
    for (auto _ : state) {
        if (back)
            f.history()->undo();
        else
            f.history()->redo();
        back = !back;
        settle();
    }
}
BENCHMARK(BM_Changes_UndoLast)->Unit(benchmark::kMillisecond);

static void BM_Changes_NudgeLast(benchmark::State &state)
{
    FOOK &f = designWindow();
    int by = 15;
    for (auto _ : state) {
        const STEPREC before = STEPTABLE.at(0, MAXSTEPS);
        STEPREC after = before;
        after.V1 = int16_t(after.V1 + by);
        by = -by;
        f.record(new ReplaceStep(f, ReplaceStep::Nudge, MAXSTEPS, before, after));
        settle();
    }
}
BENCHMARK(BM_Changes_NudgeLast)->Unit(benchmark::kMillisecond);

static void BM_Changes_Edit16000(benchmark::State &state)
{
    FOOK &f = designWindow();
    for (auto _ : state) {
        const STEPREC before = STEPTABLE.at(0, 16000);
        STEPREC after = before;
        after.RED = int16_t(255 - after.RED);
        f.record(new ReplaceStep(f, ReplaceStep::Edit, 16000, before, after));
        settle();
    }
}
BENCHMARK(BM_Changes_Edit16000)->Unit(benchmark::kMillisecond);

static void BM_Changes_Move16000(benchmark::State &state)
{
    FOOK &f = designWindow();
    bool down = true;
    for (auto _ : state) {
        f.record(down ? new MoveStep(f, 16000, 16001) : new MoveStep(f, 16001, 16000));
        down = !down;
        settle();
    }
    counters(state, f);
}
BENCHMARK(BM_Changes_Move16000)->Unit(benchmark::kMillisecond);
