// Opening a design file and drawing it, against drawing the same steps from
// memory; saving one whole-or-nothing against the toolkit's save file; and
// the known hard input, a design of tails with the largest fibre count and
// length a file can carry.
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "support/Steps.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "core/design/DesignFile.h"
#include "core/files/AtomicFile.h"
#include "core/raster/ImageSurface.h"

namespace {
constexpr int kRecords = 32767;

QString writeFile(const QTemporaryDir &dir, const std::vector<STEPREC> &steps)
{
    QByteArray bytes;
    writeDesignBytes({QStringLiteral("ベンチ"), 0, steps}, bytes);
    const QString path = dir.path() + QStringLiteral("/design.qrw");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// What the Open command does with a file: read it, put its records into the
// current slot by the growth rule, paint the board and redraw the steps.
void openAndDraw(const QString &path, Surface &board, StepList &list)
{
    DesignData d;
    readDesignFile(path, d);
    STEPTABLE.setCount(CURDESIGN, 0);
    STEPTABLE.appendRows(CURDESIGN, d.steps);
    DRAWBOARD(board, kWhiteBoard);
    REDRAWSTEPS(DesignCanvas{board, list});
}

struct Board {
    ImageSurface surface{4500, 3000};
    Board()
    {
        surface.setDrawStyle(DrawStyles::InsideSolid);
        surface.setFillStyle(FillStyles::Solid);
    }
};
} // namespace

static void BM_OpenAndDraw32767(benchmark::State &state)
{
    startValues();
    QTemporaryDir dir;
    const QString path = writeFile(dir, mixedSteps(kRecords));
    Board b;
    NullList list;
    for (auto _ : state)
        openAndDraw(path, b.surface, list);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenAndDraw32767)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file part alone: read the file and put its records into the slot.
static void BM_OpenOnly32767(benchmark::State &state)
{
    startValues();
    QTemporaryDir dir;
    const QString path = writeFile(dir, mixedSteps(kRecords));
    for (auto _ : state) {
        DesignData d;
        readDesignFile(path, d);
        STEPTABLE.setCount(CURDESIGN, 0);
        STEPTABLE.appendRows(CURDESIGN, d.steps);
        benchmark::DoNotOptimize(STEPTABLE.count(CURDESIGN));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenOnly32767)->Unit(benchmark::kMillisecond);

// Saving over an existing file: the safe writer (which checks every write and
// also syncs the folder after the rename) against QSaveFile, for the largest
// design and for a design of one step.
static QByteArray designOf(int records)
{
    QByteArray bytes;
    writeDesignBytes({QStringLiteral("ベンチ"), 0, mixedSteps(records)}, bytes);
    return bytes;
}

static void BM_Save_AtomicFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = designOf(int(state.range(0)));
    const QString path = dir.path() + QStringLiteral("/design.qrw");
    for (auto _ : state)
        benchmark::DoNotOptimize(bool(writeFileAtomically(path, bytes)));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Save_AtomicFile)->Arg(1)->Arg(kRecords)->Unit(benchmark::kMillisecond);

static void BM_Save_QSaveFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes = designOf(int(state.range(0)));
    const QString path = dir.path() + QStringLiteral("/design.qrw");
    for (auto _ : state) {
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        benchmark::DoNotOptimize(f.commit());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Save_QSaveFile)->Arg(1)->Arg(kRecords)->Unit(benchmark::kMillisecond);

static void BM_DrawFromMemory32767(benchmark::State &state)
{
    startValues();
    loadDesign(mixedSteps(kRecords));
    Board b;
    NullList list;
    for (auto _ : state) {
        DRAWBOARD(b.surface, kWhiteBoard);
        REDRAWSTEPS(DesignCanvas{b.surface, list});
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DrawFromMemory32767)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tails of 32,767 fibres, 32,767 pixels long, of every style, with spreads
// and origins as the program could have recorded them, or with the widest
// spreads a file can hold (fibres a pixel or two apart where they end).
static void hardTails(benchmark::State &state, bool widest)
{
    startValues();
    const int n = int(state.range(0));
    std::vector<STEPREC> steps;
    for (int i = 0; i < n; ++i) {
        steps.push_back(stepRecord({2, int16_t(1500 + (i * 7) % 1800), int16_t(1200 + (i * 13) % 600),
                                    int16_t(widest ? 32767 : 1 + i % 60), int16_t(widest ? 32767 : 1 + (i * 7) % 60),
                                    32767, int16_t(i % 256), 0, 0, int16_t(i % 4), 32767}));
    }
    QTemporaryDir dir;
    const QString path = writeFile(dir, steps);
    Board b;
    NullList list;
    for (auto _ : state)
        openAndDraw(path, b.surface, list);
    state.SetItemsProcessed(state.iterations() * n);
}
static void BM_HardTails1000_OpenAndDraw(benchmark::State &state) { hardTails(state, false); }
BENCHMARK(BM_HardTails1000_OpenAndDraw)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
static void BM_HardTails1000_WidestSpread(benchmark::State &state) { hardTails(state, true); }
BENCHMARK(BM_HardTails1000_WidestSpread)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The crafted files of 32,767 tails of 32,767 fibres each that froze the
// program: curved fibres spread 100 px up and down, 190 px long; all four
// styles spread 30 and 30, 100 px long; lengths and spreads of 32,767 px,
// drawn and then drawn again on the black board. Each with one tail over
// and over (`same`), or with its origin, colour and style changing from step
// to step. And the slowest tails a search of 9,000 random ones found
// (craftedTails). state.range(1) steps of the file are drawn.
static void crafted(benchmark::State &state, bool same)
{
    startValues();
    const int kind = int(state.range(0)), n = int(state.range(1));
    QTemporaryDir dir;
    const QString path = writeFile(dir, craftedTails(kind, n, same));
    Board b;
    NullList list;
    for (auto _ : state) {
        openAndDraw(path, b.surface, list);
        if (kind == WidestBlack) {
            DRAWBOARD(b.surface, kBlackBoard);
            REDRAWSTEPS(DesignCanvas{b.surface, list});
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
static void BM_CraftedTails(benchmark::State &state) { crafted(state, false); }
static void BM_CraftedTails_Same(benchmark::State &state) { crafted(state, true); }
BENCHMARK(BM_CraftedTails)
    ->ArgsProduct({{CurvedWide, FourStyles, Widest, WidestBlack, WorstCurved, WorstStraight}, {100, 32767}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CraftedTails_Same)
    ->ArgsProduct({{CurvedWide, FourStyles, Widest, WidestBlack}, {100, 32767}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
