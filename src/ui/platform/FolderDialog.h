#pragma once
// Choosing a folder: the desktop's own folder dialog.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Shows the dialog with its title, opened at the folder given; the folder
// chosen, or nothing for Cancel.
std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start);

// Tests answer the dialog here: the hook sees the title and the folder it
// opens at, and returns the folder chosen, or nothing for Cancel.
using FolderDialogHook = std::function<std::optional<QString>(const QString &title, const QString &start)>;
void setFolderDialogHook(FolderDialogHook hook);
