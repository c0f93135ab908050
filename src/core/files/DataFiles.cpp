#include "core/files/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programDataFile(const QString &programFolder, const QString &name)
{
    const QDir folder(programFolder);
    const QString beside = folder.filePath(name);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../share/quobrint/") + name));
    if (QFileInfo(installed).isFile())
        return installed;
    return beside;
}

QString programDataFile(const QString &name) { return programDataFile(QCoreApplication::applicationDirPath(), name); }

bool installedProgram(const QString &programFolder)
{
    const QString help = QStringLiteral("QUOBRINT.hlp");
    return programDataFile(programFolder, help) != QDir(programFolder).filePath(help);
}
