// Redrawing a design: the step list against the drawing, the image surface
// against the raster limit, a dense hackle against a surface that draws
// nothing, and twenty double-clicks on a heavy design's steps one at a time
// against twenty at once.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/design/RedrawRequests.h"
#include "core/raster/ImageSurface.h"
#include "ui/platform/ListBox.h"
#include "support/Steps.h"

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
        DRAWBOARD(form.board(), kWhiteBoard);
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
    DRAWBOARD(board, kWhiteBoard);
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
    DRAWBOARD(rec, kWhiteBoard);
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
    DRAWBOARD(board, kWhiteBoard);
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

namespace {
// Tails of thousands of fibres fanned wide, in turn with a body on the shank:
// a design that takes a good part of a second to draw.
std::vector<STEPREC> heavySteps(int n)
{
    std::vector<STEPREC> steps;
    for (int k = 0; k < n; ++k) {
        if (k % 3 == 2)
            steps.push_back(stepRecord({1, 2000, 1350, 2800, 1650, 0, 90, 128, 0, 1, 0}));
        else
            steps.push_back(stepRecord(
                {2, int16_t(1800 + (k * 7) % 300), 1531, -32768, -1244, 379, 90, int16_t(k % 256), 0, 2, 7441}));
    }
    return steps;
}

// A double-click on a step list's item as the window system hands it over:
// queued behind what came before.
void postDoubleClick(FOOK &f, int item)
{
    QWidget *viewport = f.lstSTEP->viewport();
    const QPointF at = f.lstSTEP->visualRect(f.lstSTEP->model()->index(item, 0)).center();
    const QPointF global = viewport->mapToGlobal(at);
    for (const auto &[type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                     std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()},
                                     std::pair{QEvent::MouseButtonDblClick, Qt::MouseButtons(Qt::LeftButton)},
                                     std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}})
        QCoreApplication::postEvent(viewport, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
}

// Takes what was handed over, and draws what it asked for.
void takeEvents()
{
    QCoreApplication::sendPostedEvents();
    while (redrawsPending())
        QCoreApplication::processEvents();
}

constexpr int kHeavy = 6000;
constexpr int kToggles = 20;

Window &heavyWindow()
{
    startValues();
    Window &w = window();
    loadDesign(heavySteps(kHeavy));
    REDRAWSTEPS(w.form.canvas());
    w.form.setTopIndex(0);
    return w;
}
} // namespace

// Twenty double-clicks on a heavy design's steps, each taken and drawn before
// the next comes: twenty redraws, as every burst of them cost before...
static void BM_TwentyToggles_OneAtATime(benchmark::State &state)
{
    Window &w = heavyWindow();
    for (auto _ : state)
        for (int k = 0; k < kToggles; ++k) {
            postDoubleClick(w.form, k % 10); // each item twice: the design ends as it began
            takeEvents();
        }
}
BENCHMARK(BM_TwentyToggles_OneAtATime)->Unit(benchmark::kMillisecond)->Iterations(2);

// ...and the same twenty come while the program is busy, as quick
// double-clicks on a heavy design do: drawn in one redraw.
static void BM_TwentyToggles_AtOnce(benchmark::State &state)
{
    Window &w = heavyWindow();
    for (auto _ : state) {
        for (int k = 0; k < kToggles; ++k)
            postDoubleClick(w.form, k % 10);
        takeEvents();
    }
}
BENCHMARK(BM_TwentyToggles_AtOnce)->Unit(benchmark::kMillisecond)->Iterations(2);

// One redraw of the same design, for scale.
static void BM_HeavyRedraw(benchmark::State &state)
{
    Window &w = heavyWindow();
    for (auto _ : state) {
        w.form.paintBoard();
        REDRAWSTEPS(w.form.canvas());
    }
}
BENCHMARK(BM_HeavyRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);
