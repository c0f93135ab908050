/*
 * Builds on the plain errno failure to name the folder that caused it, and tells a missing path
 * from one that cannot be examined. For a refused permission, failureAt asks lockedFolderOn about
 * the folders on the way, then mayAccess about writing. Nothing is kept between calls.
 */
#include "core/files/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As this user may, by the effective ids, as opening does.
bool mayAccess(const QString &path, int what)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), what, AT_EACCESS) == 0;
}

// The first folder from the root down to the path's own folder that may not
// be searched, or none.
QString lockedFolderOn(const QString &folder)
{
    // The root is put in by hand because the split drops it: /a/b checks /, /a and /a/b in turn.
    QStringList folders{QStringLiteral("/")};
    QString at;
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        folders << (at += QLatin1Char('/') + part);
    for (const QString &f : folders)
        if (!mayAccess(f, X_OK))
            return f;
    return QString();
}
} // namespace

QString FileFailure::detail() const { return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error)); }

FileFailure failureAt(const QString &path, int error, bool writing)
{
    FileFailure f = failureFromErrno(error, writing);
    if (f.fault != FileFault::NoPermission)
        return f;
    const QString folder = QFileInfo(path).absolutePath();
    const QString locked = lockedFolderOn(folder);
    // Searching is judged before writing, because beneath a locked folder the write check fails
    // too and would blame the wrong one.
    if (!locked.isEmpty()) {
        f.fault = FileFault::FolderLocked;
        f.folder = locked;
    } else if (writing && !mayAccess(folder, W_OK)) {
        f.fault = FileFault::FolderReadOnly;
        f.folder = folder;
    }
    return f;
}

bool nothingAt(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return false;
    // ENOTDIR means something other than a folder stands on the way, so nothing can lie beneath
    // it.
    return errno == ENOENT || errno == ENOTDIR;
}
