// Windows' rules: the user's application data folders, as the environment
// names them (every process gets them from the system, and a test can point
// them elsewhere), else as the system's known folders are.
#include "core/files/StateFolder.h"

#include <QDir>
#include <shlobj.h>
#include <windows.h>

namespace {
QString knownFolder(REFKNOWNFOLDERID id, const char *variable)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(QDir::fromNativeSeparators(set));
    PWSTR path = nullptr;
    QString found;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        found = QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
    CoTaskMemFree(path);
    return found.isEmpty() ? QDir::homePath() : found;
}
} // namespace

QString stateHome() { return knownFolder(FOLDERID_LocalAppData, "LOCALAPPDATA"); }

QString settingsFolder() { return knownFolder(FOLDERID_RoamingAppData, "APPDATA") + QStringLiteral("/Quobrint"); }

QString programFolderName() { return QStringLiteral("Quobrint"); }

QString thumbnailCacheHome() { return QString(); }
