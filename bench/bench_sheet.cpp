// The tying sheet of designs of 200, 2,000 and 32,767 mixed steps, in each
// format (the page of 20 steps too), beside the single-design PNG export of
// the same design; the PNG panels grown one from the other beside each
// drawn afresh; and the panels faded against the plain boards they were.
#include <functional>
#include <map>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <QPainter>
#include "core/design/Board.h"
#include "core/design/DesignRender.h"
#include "core/raster/ImageSurface.h"
#include "core/vector/PainterSurface.h"
#include "core/export/Export.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetPainter.h"

namespace {
const DesignData &mixedDesign(int n)
{
    static std::map<int, DesignData> designs;
    auto it = designs.find(n);
    if (it == designs.end())
        it = designs.emplace(n, DesignData{QStringLiteral("ベンチ"), 0, mixedSteps(n)}).first;
    return it->second;
}

void writeEach(benchmark::State &state, const char *suffix,
               const std::function<bool(const QString &, const DesignData &)> &write)
{
    startValues();
    const DesignData &d = mixedDesign(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.") + QLatin1String(suffix));
    for (auto _ : state)
        if (!write(path, d))
            state.SkipWithError("writing failed");
    state.counters["pages"] = double(layoutSheet(d).pages.size());
    state.counters["panels"] = double(layoutSheet(d).panels);
}

void sheetIn(benchmark::State &state, SheetFormat format, const char *suffix)
{
    writeEach(state, suffix,
              [format](const QString &path, const DesignData &d) { return writeSheet(path, format, d, nullptr); });
}
} // namespace

static void BM_Sheet_Layout(benchmark::State &state)
{
    const DesignData &d = mixedDesign(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutSheet(d).pages.size());
}
BENCHMARK(BM_Sheet_Layout)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);

static void BM_Sheet_Pdf(benchmark::State &state) { sheetIn(state, SheetFormat::Pdf, "pdf"); }
BENCHMARK(BM_Sheet_Pdf)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Sheet_Svg(benchmark::State &state) { sheetIn(state, SheetFormat::Svg, "svg"); }
BENCHMARK(BM_Sheet_Svg)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_Sheet_Png(benchmark::State &state) { sheetIn(state, SheetFormat::Png, "png"); }
BENCHMARK(BM_Sheet_Png)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(2);

// The yardstick: the same design's board as one PNG picture.
static void BM_Sheet_ExportPng(benchmark::State &state)
{
    writeEach(state, "png", [](const QString &path, const DesignData &d) { return exportPng(path, d, 1); });
}
BENCHMARK(BM_Sheet_ExportPng)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The PNG sheet's panel pictures of the first 200 mixed steps, as the sheet
// draws them (each grown from the one before), and each drawn afresh.
static void BM_SheetPanels_Grown(benchmark::State &state)
{
    const SheetLayout layout = layoutSheet(mixedDesign(200));
    for (auto _ : state) {
        SheetPictures pictures(layout);
        SheetItem panel;
        panel.role = SheetRole::Panel;
        for (panel.steps = 1; panel.steps <= layout.panels; ++panel.steps)
            benchmark::DoNotOptimize(pictures.picture(panel, 1).constBits());
    }
    state.counters["panels"] = layout.panels;
}
BENCHMARK(BM_SheetPanels_Grown)->Unit(benchmark::kMillisecond);

static void BM_SheetPanels_Fresh(benchmark::State &state)
{
    const SheetLayout layout = layoutSheet(mixedDesign(200));
    for (auto _ : state)
        for (int k = 1; k <= layout.panels; ++k)
            benchmark::DoNotOptimize(designImage(layout.firstSteps(k), 1).constBits());
    state.counters["panels"] = layout.panels;
}
BENCHMARK(BM_SheetPanels_Fresh)->Unit(benchmark::kMillisecond);

// The panels as they were drawn before the earlier steps were faded: the
// board of the first k steps alone, grown one from the other (a copy of the
// picture taken for each panel, as the page takes it).
static void BM_SheetPanels_Plain(benchmark::State &state)
{
    const SheetLayout layout = layoutSheet(mixedDesign(200));
    for (auto _ : state) {
        ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, 1.0);
        const BoardGeometry g = paintBoard(board, 0, 7, 15);
        for (int k = 1; k <= layout.panels; ++k) {
            drawSteps(board, nullptr, g, &layout.live[std::size_t(k - 1)], 1);
            QImage copy = board.image().copy();
            benchmark::DoNotOptimize(copy.constBits());
        }
    }
    state.counters["panels"] = layout.panels;
}
BENCHMARK(BM_SheetPanels_Plain)->Unit(benchmark::kMillisecond);

// The vector panels of the PDF and the printer, on a page at 144 dpi: the
// board of the first k steps (before), and now the board of k - 1 steps, the
// veil and step k alone.
namespace {
void vectorPanels(benchmark::State &state, bool faded)
{
    const SheetLayout layout = layoutSheet(mixedDesign(200));
    QImage page(600, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int k = 1; k <= layout.panels; ++k) {
            QPainter p(&page);
            p.scale(600 / kBoardWidthTwips, 400 / kBoardHeightTwips);
            SheetItem panel;
            panel.kind = SheetItemKind::Board;
            panel.role = SheetRole::Panel;
            panel.box = QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips);
            panel.steps = k;
            if (faded) {
                paintVectorBoard(p, layout, panel);
            } else {
                PainterSurface surface(p, kBoardWidthTwips, kBoardHeightTwips);
                surface.setClipping(false);
                surface.setBundleRegions(1);
                renderDesign(surface, layout.firstSteps(k));
            }
        }
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["panels"] = layout.panels;
}
} // namespace

static void BM_SheetVectorPanels_Plain(benchmark::State &state) { vectorPanels(state, false); }
BENCHMARK(BM_SheetVectorPanels_Plain)->Unit(benchmark::kMillisecond);
static void BM_SheetVectorPanels_Faded(benchmark::State &state) { vectorPanels(state, true); }
BENCHMARK(BM_SheetVectorPanels_Faded)->Unit(benchmark::kMillisecond);

static void BM_Sheet_Html(benchmark::State &state) { sheetIn(state, SheetFormat::Html, "html"); }
BENCHMARK(BM_Sheet_Html)->Arg(20)->Arg(200)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(2);
