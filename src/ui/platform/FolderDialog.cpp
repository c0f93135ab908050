/*
 * Asks the hook for a folder if one is set, else QFileDialog, whose empty string on Cancel becomes
 * nullopt.
 */
#include "ui/platform/FolderDialog.h"

#include <QFileDialog>

namespace {
FolderDialogHook g_hook;
} // namespace

// An empty hook brings the real dialog back.
void setFolderDialogHook(FolderDialogHook hook) { g_hook = std::move(hook); }

std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    if (g_hook)
        return g_hook(title, start);
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, start);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
