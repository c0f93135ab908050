#include "ui/recovery/Recovery.h"

#include <memory>

#include "ui/design/FOOK.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "core/files/StateFolder.h"

namespace {
std::unique_ptr<RecoveryKeeper> g_keeper;

// The recovery root's folders below the state folder: the program's own.
QStringList rootBelowState() { return {programFolderName(), QStringLiteral("recovery")}; }
} // namespace

QString recoveryRoot() { return stateHome() + QLatin1Char('/') + rootBelowState().join(QLatin1Char('/')); }

void startRecoveryCopies() { g_keeper = std::make_unique<RecoveryKeeper>(stateHome(), rootBelowState()); }

RecoveryKeeper *recoveryKeeper() { return g_keeper.get(); }

void followForRecovery(FOOK &window)
{
    // The keeper is looked up at each change: a window outlives no run, but
    // may be made before the keeper is.
    QObject::connect(&window, &FOOK::edited, &window, [&window] {
        if (g_keeper)
            g_keeper->schedule(window.slot());
    });
    QObject::connect(&window, &FOOK::changedChanged, &window, [&window](bool changed) {
        if (!changed && g_keeper)
            g_keeper->drop(window.slot());
    });
}

void writeRecoveryCopiesNow()
{
    if (g_keeper)
        g_keeper->writeNow();
}

void keepRecoveryCopies()
{
    if (g_keeper)
        g_keeper->leaveCopies();
}

void endRecoveryCopies()
{
    if (g_keeper)
        g_keeper->endRun();
    g_keeper.reset();
}
