// Exporting the largest design a file can hold: its SVG, its PDF and its PNG
// with each of the image options against the plain PNG, side by side, with
// the resident memory each export needs at its peak.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/export/Export.h"

namespace {
constexpr int kFullDesign = 32767;

const DesignData &fullDesign()
{
    static const DesignData d{QStringLiteral("ベンチ"), 0, mixedSteps(kFullDesign)};
    return d;
}

// Runs the export once per iteration and reports the resident memory it
// added at its peak, and the file's size.
template <typename Export>
void exportFull(benchmark::State &state, const char *suffix, const Export &write)
{
    startValues();
    const DesignData &d = fullDesign();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.") + QLatin1String(suffix));
    long added = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        resetPeak();
        const long before = statusKiB("VmRSS");
        state.ResumeTiming();
        if (!write(path, d))
            state.SkipWithError("the export failed");
        state.PauseTiming();
        const long high = statusKiB("VmHWM");
        added = std::max(added, high - before);
        peak = std::max(peak, high);
        state.ResumeTiming();
    }
    state.counters["added_MiB"] = double(added) / 1024;
    state.counters["peak_MiB"] = double(peak) / 1024;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.SetItemsProcessed(state.iterations() * kFullDesign);
}
} // namespace

static void BM_Export32767_Png(benchmark::State &state)
{
    exportFull(state, "png", [](const QString &path, const DesignData &d) { return exportPng(path, d, 1); });
}
BENCHMARK(BM_Export32767_Png)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Export32767_Svg(benchmark::State &state)
{
    exportFull(state, "svg", [](const QString &path, const DesignData &d) { return exportSvg(path, d); });
}
BENCHMARK(BM_Export32767_Svg)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The PNG with one option each, and the PDF; the plain PNG above is the measure.
template <typename Options>
void exportWithOptions(benchmark::State &state, PictureFormat format, const Options &set)
{
    PictureOptions options;
    set(options);
    exportFull(state, format == PictureFormat::Pdf ? "pdf" : "png",
               [&](const QString &path, const DesignData &d) { return exportPicture(path, format, d, options); });
}

static void BM_Export32767_PngCrop(benchmark::State &state)
{
    exportWithOptions(state, PictureFormat::Png, [](PictureOptions &o) { o.crop = true; });
}
BENCHMARK(BM_Export32767_PngCrop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Export32767_PngSmooth(benchmark::State &state)
{
    exportWithOptions(state, PictureFormat::Png, [](PictureOptions &o) { o.smooth = true; });
}
BENCHMARK(BM_Export32767_PngSmooth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Export32767_Png8x(benchmark::State &state)
{
    exportWithOptions(state, PictureFormat::Png, [](PictureOptions &o) { o.scale = 8; });
}
BENCHMARK(BM_Export32767_Png8x)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_Export32767_Pdf(benchmark::State &state)
{
    exportWithOptions(state, PictureFormat::Pdf, [](PictureOptions &) {});
}
BENCHMARK(BM_Export32767_Pdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
