/*
 * Finds shipped files and folders by looking beside the program first and then in the installed
 * tree. The lookups share one search and differ only in the kind of entry they accept, so a folder
 * does not pass for a file of the same name.
 */
#include "core/files/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Beside the program, or under share/quobrint/ of an installed tree, where
// the kind of entry is there; beside it when it is in neither.
QString shipped(const QString &programFolder, const QString &name, bool (QFileInfo::*kind)() const)
{
    const QDir folder(programFolder);
    const QString beside = folder.filePath(name);
    if ((QFileInfo(beside).*kind)())
        return beside;
    // From /opt/q/bin this gives /opt/q/share/quobrint/ and the name, with the ".." folded away.
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../share/quobrint/") + name));
    if ((QFileInfo(installed).*kind)())
        return installed;
    return beside;
}
} // namespace

QString programDataFile(const QString &programFolder, const QString &name)
{
    return shipped(programFolder, name, &QFileInfo::isFile);
}

QString programDataFile(const QString &name) { return programDataFile(QCoreApplication::applicationDirPath(), name); }

QString programDataFolder(const QString &programFolder, const QString &name)
{
    return shipped(programFolder, name, &QFileInfo::isDir);
}

QString programDataFolder(const QString &name)
{
    return programDataFolder(QCoreApplication::applicationDirPath(), name);
}

bool installedProgram(const QString &programFolder)
{
    const QString help = QStringLiteral("QUOBRINT.hlp");
    // When the help file is in neither place the search returns the path beside the program, so
    // the answer is false.
    return programDataFile(programFolder, help) != QDir(programFolder).filePath(help);
}
