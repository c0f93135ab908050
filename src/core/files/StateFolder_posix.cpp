#include "core/files/StateFolder.h"

#include <QDir>
#include <QStandardPaths>

// Linux's rules: the XDG folders.

QString stateHome()
{
    // A relative path is no valid setting: the rule says to ignore it.
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString settingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

QString programFolderName() { return QStringLiteral("quobrint"); }

QString thumbnailCacheHome()
{
    const QString set = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!set.trimmed().isEmpty())
        return set;
    return QDir::homePath() + QStringLiteral("/.cache");
}
