// Start-up up to the event loop against a bare Qt main window with one child
// window, both shown on the offscreen screen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ui/app/Main.h"

static void BM_StartUp_Main(benchmark::State &state)
{
    // A settings folder of its own, so that no user's file is read or written.
    QTemporaryDir config;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    for (auto _ : state) {
        Main();
        QApplication::processEvents(); // what the event loop's first turn would show
        state.PauseTiming();
        shutdownProgram();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    qputenv("XDG_CONFIG_HOME", old);
}
BENCHMARK(BM_StartUp_Main)->Unit(benchmark::kMillisecond);

static void BM_StartUp_BareQt(benchmark::State &state)
{
    for (auto _ : state) {
        auto *main = new QMainWindow;
        auto *area = new QMdiArea;
        main->setCentralWidget(area);
        QMdiSubWindow *child = area->addSubWindow(new QLabel(QStringLiteral("child")));
        main->resize(563, 377);
        main->show();
        child->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete main;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp_BareQt)->Unit(benchmark::kMillisecond);

// For scale: a bare main window with a menu bar and the four child windows
// the program opens (two of them minimised), each with a few controls.
static void BM_StartUp_BareQtFourChildren(benchmark::State &state)
{
    for (auto _ : state) {
        auto *main = new QMainWindow;
        auto *area = new QMdiArea;
        main->setCentralWidget(area);
        for (const char *menu : {"ファイル(&F)", "ウィンドウ(&W)", "ヘルプ(&H)"})
            main->menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("item"));
        for (int i = 0; i < 4; ++i) {
            auto *content = new QWidget;
            for (int j = 0; j < 6; ++j)
                (new QLabel(QStringLiteral("label %1").arg(j), content))->move(0, 20 * j);
            QMdiSubWindow *child = area->addSubWindow(content);
            if (i < 2)
                child->showMinimized();
            else
                child->show();
        }
        main->resize(563, 377);
        main->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete main;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp_BareQtFourChildren)->Unit(benchmark::kMillisecond);
