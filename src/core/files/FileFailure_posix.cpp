#include "core/files/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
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

QString notPlainFileText(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("ﾌｫﾙﾀﾞです");
    if (S_ISFIFO(mode))
        return QStringLiteral("ﾊﾟｲﾌﾟです");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ﾃﾞﾊﾞｲｽです");
    if (S_ISSOCK(mode))
        return QStringLiteral("ｿｹｯﾄです");
    return QStringLiteral("通常のﾌｧｲﾙではありません");
}

FileFailure failureFromErrno(int error, bool writing)
{
    FileFailure f;
    f.error = error;
    f.writing = writing;
    switch (error) {
    case 0:
        f.fault = FileFault::Other;
        break;
    case ENOSPC:
    case EDQUOT:
        f.fault = FileFault::NoSpace;
        break;
    case EACCES:
    case EPERM:
        f.fault = FileFault::NoPermission;
        break;
    case EROFS:
        f.fault = FileFault::ReadOnlyDisk;
        break;
    case ENAMETOOLONG:
        f.fault = FileFault::NameTooLong;
        break;
    case ENOENT:
    case ENOTDIR:
        f.fault = FileFault::NotFound;
        break;
    case EFBIG:
        f.fault = FileFault::TooLarge;
        break;
    case EIO:
        f.fault = FileFault::DiskError;
        break;
    case EISDIR:
        f.fault = FileFault::NotPlainFile;
        f.mode = S_IFDIR;
        break;
    default:
        f.fault = FileFault::Other;
        break;
    }
    return f;
}

FileFailure failureAt(const QString &path, int error, bool writing)
{
    FileFailure f = failureFromErrno(error, writing);
    if (f.fault != FileFault::NoPermission)
        return f;
    const QString folder = QFileInfo(path).absolutePath();
    const QString locked = lockedFolderOn(folder);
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
    return errno == ENOENT || errno == ENOTDIR;
}
