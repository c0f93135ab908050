// The pattern book on a folder of 1,000 designs of 200 steps: from its
// opening to its first screen of thumbnails and to all of them, with the
// thumbnail cache empty and with it holding every one, and the longest the
// window's thread waited meanwhile. And the file managers' thumbnailer on a
// design of 200 steps: as the process a file manager starts, and its work
// inside one process.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>

#include "BenchSupport.h"
#include "core/cli/RenderCommand.h"
#include "core/design/DesignFile.h"
#include "core/files/AtomicFile.h"
#include "ui/patterns/PatternBook.h"
#include "ui/patterns/PatternList.h"
#include "ui/patterns/PatternView.h"

#ifndef QUOBRINT_RENDER_BIN
#error "the build names the renderer"
#endif

namespace {
constexpr int kDesigns = 1000;
constexpr int kSteps = 200;

void writeDesign(const QString &path, const QString &name, int steps, int shift)
{
    std::vector<STEPREC> s = mixedSteps(steps + shift % 7);
    s.erase(s.begin(), s.begin() + shift % 7);
    QByteArray bytes;
    writeDesignBytes({name, int16_t(shift % 2), s}, bytes);
    writeFileAtomically(path, bytes);
}

// The folder of designs, written once for every run; each a little
// different, so that no two thumbnails are the same work.
const QTemporaryDir &designFolder()
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        for (int i = 0; i < kDesigns; ++i)
            writeDesign(dir.filePath(QStringLiteral("fly %1.qrw").arg(i, 4, 10, QLatin1Char('0'))),
                        QStringLiteral("毛鉤 %1").arg(i), kSteps, i);
        written = true;
    }
    return dir;
}

// Whether every item the list shows on its screen has its thumbnail.
bool screenDrawn(const PatternList &list)
{
    const PatternView *view = list.view();
    const QRect shown = view->viewport()->rect();
    int onScreen = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex i = view->model()->index(r, 0);
        if (!view->visualRect(i).intersects(shown))
            continue;
        ++onScreen;
        if (i.data(PatternModel::StateRole).toInt() == int(PatternModel::State::Waiting))
            return false;
    }
    return onScreen > 0;
}

bool allDrawn(const PatternList &list)
{
    const PatternModel *m = list.model();
    return list.listed() && m->rowCount() > 0 && m->drawnCount() + m->damagedCount() == m->rowCount();
}

struct BookRun {
    double firstScreenMs = 0, allMs = 0, longestWaitMs = 0;
    int cached = 0;
};

// Opens the book as the menu does, and turns the events until every
// thumbnail has come; a timer every 5 ms notes the longest wait.
BookRun openBook(const QString &folder)
{
    BookRun run;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start();
    PatternBook book(QString(), folder, PatternBook::Commands{}, nullptr);
    book.show();
    const PatternList &list = *book.lstPATTERNS;
    bool screen = false;
    while (!allDrawn(list)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!screen && screenDrawn(list)) {
            screen = true;
            run.firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    run.allMs = double(clock.nsecsElapsed()) / 1e6;
    if (!screen)
        run.firstScreenMs = run.allMs;
    run.longestWaitMs = double(std::max(longest, clock.elapsed() - last));
    run.cached = list.model()->cachedCount();
    return run;
}

// state.range(0): 0 with the cache emptied before each opening, 1 with it
// holding every thumbnail.
void BM_PatternBook1000(benchmark::State &state)
{
    const bool warm = state.range(0) == 1;
    const QString folder = designFolder().path();
    QTemporaryDir cache;
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    if (warm)
        openBook(folder);
    double first = 0, all = 0, longest = 0, cached = 0;
    for (auto _ : state) {
        if (!warm)
            QDir(cache.filePath(QStringLiteral("thumbnails"))).removeRecursively();
        const BookRun run = openBook(folder);
        state.SetIterationTime(run.allMs / 1e3);
        first += run.firstScreenMs;
        all += run.allMs;
        longest = std::max(longest, run.longestWaitMs);
        cached += run.cached;
    }
    qputenv("XDG_CACHE_HOME", before);
    const double n = double(state.iterations());
    state.counters["first_screen_ms"] = first / n;
    state.counters["all_ms"] = all / n;
    state.counters["longest_wait_ms"] = longest;
    state.counters["cached"] = cached / n;
}
BENCHMARK(BM_PatternBook1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

const QString &thumbnailerDesign()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fly.qrw"));
    if (!QFile::exists(path))
        writeDesign(path, QStringLiteral("毛鉤"), kSteps, 0);
    return path;
}

// What a file manager runs for a design it shows, start to end.
void BM_Thumbnailer200_Process(benchmark::State &state)
{
    QTemporaryDir out;
    const QStringList arguments{QStringLiteral("--thumbnail"), QString::number(state.range(0)), thumbnailerDesign(),
                                out.filePath(QStringLiteral("t.png"))};
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral(QUOBRINT_RENDER_BIN), arguments) != 0) {
            state.SkipWithError("the thumbnailer failed");
            break;
        }
    }
}
BENCHMARK(BM_Thumbnailer200_Process)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program started and ended with nothing drawn, for scale.
void BM_Renderer_Start(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(QUOBRINT_RENDER_BIN), {QStringLiteral("--version")});
        if (!p.waitForFinished() || p.exitCode() != 0) {
            state.SkipWithError("the renderer did not answer");
            break;
        }
    }
}
BENCHMARK(BM_Renderer_Start)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work inside one process: read, draw, write the PNG.
void BM_Thumbnailer200_Work(benchmark::State &state)
{
    QTemporaryDir out;
    const RenderJob job{thumbnailerDesign(), out.filePath(QStringLiteral("t.png")), false, int(state.range(0))};
    QString why;
    for (auto _ : state) {
        if (!renderJob(job, PictureOptions(), why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
    }
}
BENCHMARK(BM_Thumbnailer200_Work)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
} // namespace
