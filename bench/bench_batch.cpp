// The command line drawing many designs into a folder: the same 240 designs
// on one thread and on eight, side by side.
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/cli/RenderCommand.h"
#include "core/design/DesignFile.h"
#include "core/files/AtomicFile.h"

namespace {
constexpr int kDesigns = 240;

// Designs of a few dozen steps each, as a tier's collection holds them.
const std::vector<QString> &designFiles(const QTemporaryDir &dir)
{
    static std::vector<QString> files;
    if (!files.empty())
        return files;
    for (int i = 0; i < kDesigns; ++i) {
        DesignData d{QStringLiteral("fly %1").arg(i), int16_t(i % 2), mixedSteps(20 + i % 40)};
        QByteArray bytes;
        writeDesignBytes(d, bytes);
        const QString path = dir.filePath(QStringLiteral("fly%1.qrw").arg(i));
        writeFileAtomically(path, bytes);
        files.push_back(path);
    }
    return files;
}

void BM_Batch240(benchmark::State &state)
{
    static QTemporaryDir in;
    const std::vector<QString> &files = designFiles(in);
    QTemporaryDir out;
    std::vector<RenderJob> jobs;
    for (const QString &f : files)
        jobs.push_back(RenderJob{f, out.filePath(QFileInfo(f).completeBaseName() + QStringLiteral(".png"))});
    int failed = 0;
    for (auto _ : state)
        failed += renderJobs(jobs, PictureOptions(), int(state.range(0)), nullptr);
    if (failed)
        state.SkipWithError("a design failed to draw");
    state.SetItemsProcessed(state.iterations() * kDesigns);
}
BENCHMARK(BM_Batch240)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
