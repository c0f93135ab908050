#include "ui/design/OpenDesigns.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>

#include "ui/design/FOOK.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/platform/MdiArrange.h"
#include "ui/state/SharedState.h"

namespace {
// The file itself, links resolved; empty for a file that is not there.
QString fileOf(const QString &path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }
} // namespace

FOOK *designWindowOf(const QString &path)
{
    const QString file = fileOf(path);
    if (file.isEmpty())
        return nullptr;
    for (int s = 0; s < SLOTCOUNT; ++s) {
        FOOK *window = DESIGNFORM[std::size_t(s)];
        if (SLOTUSED[std::size_t(s)] && window && window->isLoaded() && fileOf(window->lblFILENAME->text()) == file)
            return window;
    }
    return nullptr;
}

bool bringDesignToFront(const QString &path)
{
    FOOK *window = designWindowOf(path);
    if (!window)
        return false;
    activateChildWindow(window->subWindow());
    if (QWidget *main = mainFormWidget()) {
        main->raise();
        main->activateWindow();
    }
    return true;
}
