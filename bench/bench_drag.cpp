// A drag's feedback against painting the whole board, on a shown design
// window's board.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/Drag.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"

namespace {
constexpr int kMoves = 1000;

FOOK &dragWindow()
{
    static FOOK *w = [] {
        auto *f = new FOOK;
        f->loadForm();
        f->show();
        return f;
    }();
    return *w;
}

// A press, then 1,000 moves of a pixel or two with the left button held,
// sweeping over the shank as a user's drag does.
void drag(benchmark::State &state, int16_t tool)
{
    startValues();
    TOOLNO = tool;
    FOOK &w = dragWindow();
    DRAWBOARD(w.board(), kWhiteBoard);
    for (auto _ : state) {
        boardMouseDown(w.canvas(), 1, 0, 1350, 1050);
        for (int i = 0; i < kMoves; ++i) {
            const int t = i % 400 < 200 ? i % 200 : 200 - i % 200; // out and back
            boardMouseMove(w.canvas(), 1, 0, 1365 + t * 15, 1065 + t * 6);
            // The picture as the screen shows it after each move.
            benchmark::DoNotOptimize(w.Picture1->image().constBits());
        }
        state.PauseTiming();
        DRAGX2 = DRAGY2 = -1; // no release: it would draw and record the element
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
} // namespace

static void BM_Drag1000Moves_Box(benchmark::State &state) { drag(state, 0); }
BENCHMARK(BM_Drag1000Moves_Box)->Unit(benchmark::kMillisecond);

static void BM_Drag1000Moves_Tail(benchmark::State &state) { drag(state, 2); }
BENCHMARK(BM_Drag1000Moves_Tail)->Unit(benchmark::kMillisecond);

// One full repaint of the same board.
static void BM_FullBoardRepaint(benchmark::State &state)
{
    startValues();
    FOOK &w = dragWindow();
    for (auto _ : state) {
        DRAWBOARD(w.board(), kWhiteBoard);
        benchmark::DoNotOptimize(w.Picture1->image().constBits());
    }
}
BENCHMARK(BM_FullBoardRepaint)->Unit(benchmark::kMicrosecond);
