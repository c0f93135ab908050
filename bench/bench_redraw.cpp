// Redrawing a design: the step list against the drawing, the image surface
// against the raster limit, and a dense hackle against a surface that draws
// nothing.
#include <QImage>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"
#include "platform/ImageSurface.h"

namespace {
constexpr int kMixed = 20000;
constexpr int kHackles = 1000;

// A shown design window holding a board painted white, as after its Load.
struct Window {
    FOOK form;
    Window()
    {
        form.loadForm();
        form.show();
        DRAWBOARD(form.board(), 0, 7, 15);
    }
};

// Made once and never destroyed: it must not outlive the application object.
Window &window()
{
    static Window *w = new Window;
    return *w;
}
} // namespace

// The whole of REDRAWSTEPS with the window's own step list...
static void BM_Redraw20k_WithList(benchmark::State &state)
{
    startValues();
    Window &w = window();
    loadDesign(mixedSteps(kMixed));
    for (auto _ : state)
        REDRAWSTEPS(w.form.canvas());
    state.SetItemsProcessed(state.iterations() * kMixed);
}
BENCHMARK(BM_Redraw20k_WithList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ...and with a list that keeps nothing: the drawing alone.
static void BM_Redraw20k_NullList(benchmark::State &state)
{
    startValues();
    Window &w = window();
    loadDesign(mixedSteps(kMixed));
    NullList list;
    for (auto _ : state)
        REDRAWSTEPS(DesignCanvas{w.form.board(), list});
    state.SetItemsProcessed(state.iterations() * kMixed);
}
BENCHMARK(BM_Redraw20k_NullList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// REDRAWSTEPS of 20,000 steps onto an image surface of the board's size...
static void BM_Raster20k_ImageSurface(benchmark::State &state)
{
    startValues();
    ImageSurface board(4500, 3000);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    DRAWBOARD(board, 0, 7, 15);
    loadDesign(mixedSteps(kMixed));
    NullList list;
    for (auto _ : state)
        REDRAWSTEPS(DesignCanvas{board, list});
    state.SetItemsProcessed(state.iterations() * kMixed);
}
BENCHMARK(BM_Raster20k_ImageSurface)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ...the same figures replayed through the image surface, without the
// renderers' own work...
static std::vector<Figure> recordedMixed()
{
    startValues();
    RecordingSurface rec(4500, 3000);
    rec.setDrawStyle(DrawStyles::InsideSolid);
    rec.setFillStyle(FillStyles::Solid);
    DRAWBOARD(rec, 0, 7, 15);
    const std::size_t board = rec.calls.size();
    loadDesign(mixedSteps(kMixed));
    NullList list;
    REDRAWSTEPS(DesignCanvas{rec, list});
    return figuresOf(rec, board);
}

static void BM_Raster20k_Replay(benchmark::State &state)
{
    const std::vector<Figure> figures = recordedMixed();
    ImageSurface board(4500, 3000);
    for (auto _ : state)
        replay(figures, board);
    state.counters["figures"] = double(figures.size());
    state.SetItemsProcessed(state.iterations() * kMixed);
}
BENCHMARK(BM_Raster20k_Replay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ...and the same figures painted straight with one QPainter: the limit.
static void BM_Raster20k_Straight(benchmark::State &state)
{
    const std::vector<Figure> figures = recordedMixed();
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        paintStraight(figures, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["figures"] = double(figures.size());
    state.SetItemsProcessed(state.iterations() * kMixed);
}
BENCHMARK(BM_Raster20k_Straight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1,000 hackles at fibre spacing 1 across the whole shank, onto the image
// surface and onto a surface that draws nothing.
static void hackles(benchmark::State &state, Surface &board)
{
    startValues();
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    DRAWBOARD(board, 0, 7, 15);
    loadDesign(std::vector<STEPREC>(kHackles, wholeShankHackle()));
    NullList list;
    for (auto _ : state)
        REDRAWSTEPS(DesignCanvas{board, list});
    state.SetItemsProcessed(state.iterations() * kHackles);
}

static void BM_Hackle1k_ImageSurface(benchmark::State &state)
{
    ImageSurface board(4500, 3000);
    hackles(state, board);
}
BENCHMARK(BM_Hackle1k_ImageSurface)->Unit(benchmark::kMillisecond);

static void BM_Hackle1k_NullSurface(benchmark::State &state)
{
    NullSurface board(4500, 3000);
    hackles(state, board);
    state.counters["figures_per_step"] = double(board.figures) / double(state.iterations() * kHackles);
}
BENCHMARK(BM_Hackle1k_NullSurface)->Unit(benchmark::kMillisecond);
