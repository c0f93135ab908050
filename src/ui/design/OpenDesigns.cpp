#include "ui/design/OpenDesigns.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>

#include "core/files/FileIdentity.h"
#include "ui/design/FOOK.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/platform/MdiArrange.h"
#include "ui/state/SharedState.h"

namespace {
// The file itself, links resolved; empty for a file that is not there.
QString fileOf(const QString &path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

// One file by either name: the same path once resolved, or the same file as
// the system tells them apart (another case or separator on Windows, a hard
// link).
bool sameFile(const QString &file, const std::optional<std::pair<quint64, quint64>> &identity, const QString &other)
{
    const QString otherFile = fileOf(other);
    if (otherFile.isEmpty())
        return false;
    return otherFile == file || (identity && fileIdentity(otherFile) == identity);
}
} // namespace

FOOK *designWindowOf(const QString &path)
{
    const QString file = fileOf(path);
    if (file.isEmpty())
        return nullptr;
    const auto identity = fileIdentity(file);
    for (int s = 0; s < SLOTCOUNT; ++s) {
        FOOK *window = DESIGNFORM[std::size_t(s)];
        if (SLOTUSED[std::size_t(s)] && window && window->isLoaded() && sameFile(file, identity, window->lblFILENAME->text()))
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
