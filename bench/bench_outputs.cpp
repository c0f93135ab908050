// The crafted designs of tails of 32,767 fibres through every output the
// program writes: the crop's measurement (what the export dialog does before
// it opens), the picture as PNG, SVG and PDF, the printed board and sheet (a
// printer set to a PDF file), and the sheet as PDF, SVG and PNG pages. Each
// with its time, the size of what it wrote and the resident memory it added
// at its peak. state.range(2) steps of the design are drawn: 32,767, or a few
// for an estimate where a whole design would take hours.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "ui/share/Printing.h"
#include "core/sheet/Sheet.h"
#include "support/Steps.h"

namespace {
enum Output { Measure, Png, Svg, Pdf, Print, SheetPdf, SheetSvg, SheetPng, PrintSheet };

DesignData craftedDesign(int kind, int n)
{
    return DesignData{QStringLiteral("ベンチ"), int16_t(kind == WidestBlack ? 1 : 0), craftedTails(kind, n)};
}

double folderMB(const QString &path)
{
    double bytes = 0;
    for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += double(f.size());
    return bytes / 1e6;
}

// Returns true on success.
bool write(Output output, const QString &folder, const DesignData &d, int scale)
{
    PictureOptions atScale;
    atScale.scale = scale;
    const auto file = [&](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    switch (output) {
    case Measure: {
        PictureOptions cropped;
        cropped.crop = true;
        return !pictureArea(d, cropped).isEmpty();
    }
    case Png:
        return exportPicture(file("fly.png"), PictureFormat::Png, d, atScale);
    case Svg:
        return exportPicture(file("fly.svg"), PictureFormat::Svg, d, atScale);
    case Pdf:
        return exportPicture(file("fly.pdf"), PictureFormat::Pdf, d, atScale);
    case SheetPdf:
        return writeSheet(file("sheet.pdf"), SheetFormat::Pdf, d, nullptr);
    case SheetSvg:
        return writeSheet(file("sheet.svg"), SheetFormat::Svg, d, nullptr);
    case SheetPng:
        return writeSheet(file("sheet.png"), SheetFormat::Png, d, nullptr);
    case Print:
    case PrintSheet: {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("printed.pdf"));
        printer.setDocName(d.name);
        return output == Print ? printDesign(printer, d) : printSheet(printer, d);
    }
    }
    return false;
}
} // namespace

static void BM_CraftedOutput(benchmark::State &state)
{
    startValues();
    const auto output = Output(state.range(1));
    const DesignData d = craftedDesign(int(state.range(0)), int(state.range(2)));
    double mb = 0;
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        resetPeak();
        const long before = statusKiB("VmRSS");
        state.ResumeTiming();
        if (!write(output, dir.path(), d, int(state.range(3))))
            state.SkipWithError("the output failed");
        state.PauseTiming();
        added = std::max(added, statusKiB("VmHWM") - before);
        mb = folderMB(dir.path());
        state.ResumeTiming();
    }
    state.counters["file_MB"] = mb;
    state.counters["added_MiB"] = double(added) / 1024;
}
// Every design through every output, whole and in its first ten steps (what
// one tail costs, against what the whole design does once later tails hide
// the earlier ones).
static void craftedRuns(benchmark::internal::Benchmark *b)
{
    for (const int design :
         {CurvedWide, FourStyles, Widest, WidestBlack, WorstCurved, WorstStraight, WorstCurvedUnlike, WorstStraightUnlike})
        for (int output = Measure; output <= PrintSheet; ++output)
            for (const int steps : {10, 32767})
                b->Args({design, output, steps, 1});
}
static void largestScale(benchmark::internal::Benchmark *b)
{
    for (const int design : {CurvedWide, Widest, WorstCurved, WorstStraight, WorstCurvedUnlike, WorstStraightUnlike})
        for (const int output : {Png, Svg, Pdf})
            b->Args({design, output, 32767, kMaxPictureScale});
    for (const int scale : {1, 2, 3, 4, 8})
        for (const int design : {WorstCurved, WorstStraight})
            b->Args({design, Png, 300, scale});
}
BENCHMARK(BM_CraftedOutput)
    ->ArgNames({"design", "output", "steps", "scale"})
    ->Apply(largestScale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CraftedOutput)
    ->ArgNames({"design", "output", "steps", "scale"})
    ->Apply(craftedRuns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
