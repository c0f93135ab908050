// Opening pictures for the design they carry: each hostile picture refused
// (its time, and the resident memory it added at its peak, VmHWM restarted
// through /proc/self/clear_refs before each open), against opening the
// program's own picture of the largest design a file can hold.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "support/CraftedPictures.h"
#include "support/ProcessMemory.h"

namespace {
// Opens the picture once per iteration; the memory added at the peak of
// the opens as a counter.
void openRepeatedly(benchmark::State &state, const QString &path, DesignFileError expected)
{
    long added = 0;
    bool peakRestarts = true;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0); // what earlier benchmarks freed would hide the peak
        peakRestarts &= restartResidentPeak();
        const long before = processStatusKiB("VmRSS");
        state.ResumeTiming();
        DesignData d;
        DesignFileError e = DesignFileError::None;
        readDesignFile(path, d, &e);
        state.PauseTiming();
        added = std::max(added, processStatusKiB("VmHWM") - before);
        if (e != expected)
            state.SkipWithError("the picture was not read as expected");
        state.ResumeTiming();
    }
    if (peakRestarts)
        state.counters["added_MiB"] = double(added) / 1024;
}

} // namespace

static void BM_HostilePicture(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile"));
    if (!writeHostile(path, kHostilePictures[state.range(0)])) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    openRepeatedly(state, path, DesignFileError::NotDesignFile);
}
BENCHMARK(BM_HostilePicture)->DenseRange(0, int(std::size(kHostilePictures)) - 1)->Unit(benchmark::kMillisecond);

static void BM_OpenPictureOfTheLargestDesign(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest"));
    QFile f(path);
    const QByteArray bytes = pictureCarrying(Container(state.range(0)), savedDesignBytes(largestDesign()));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    f.close();
    openRepeatedly(state, path, DesignFileError::None);
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_OpenPictureOfTheLargestDesign)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
