// What every event pays for the watcher the program sets on the whole
// application (files dropped anywhere on the main window): events sent to
// the name box of the running program, with and without the watcher.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ui/app/Main.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/platform/FileDrops.h"

namespace {
constexpr int kEvents = 10000;

void sendMovesToNameBox(benchmark::State &state, bool watched)
{
    // A settings folder of its own, so that no user's file is read or written.
    QTemporaryDir config;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Main();
    QApplication::processEvents();
    if (!watched)
        delete mainFormWidget()->findChild<FileDrops *>(); // it leaves the application as it goes
    QWidget *box = DESIGNFORM[0]->Text1;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i)
            QApplication::sendEvent(box, &move);
    state.SetItemsProcessed(state.iterations() * kEvents);
    shutdownProgram();
    QApplication::processEvents();
    qputenv("XDG_CONFIG_HOME", old);
}
} // namespace

static void BM_Events_NameBox(benchmark::State &state) { sendMovesToNameBox(state, true); }
BENCHMARK(BM_Events_NameBox);

static void BM_Events_NameBoxUnwatched(benchmark::State &state) { sendMovesToNameBox(state, false); }
BENCHMARK(BM_Events_NameBoxUnwatched);
