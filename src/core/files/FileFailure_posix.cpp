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
FileFaultHook g_hook;

QString kindOf(unsigned mode)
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

FileFailure notPlainFile(unsigned mode, bool writing)
{
    FileFailure f;
    f.fault = FileFault::NotPlainFile;
    f.writing = writing;
    f.mode = mode;
    return f;
}

QString FileFailure::reason() const
{
    switch (fault) {
    case FileFault::None:
        return QString();
    case FileFault::NoSpace:
        return QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
    case FileFault::NoPermission:
        return writing ? QStringLiteral("書き込む権限がありません") : QStringLiteral("読み込む権限がありません");
    case FileFault::ReadOnlyDisk:
        return QStringLiteral("読み取り専用のﾃﾞｨｽｸです");
    case FileFault::NameTooLong:
        return QStringLiteral("ﾌｧｲﾙ名かﾊﾟｽが長すぎます");
    case FileFault::NotFound:
        return writing ? QStringLiteral("保存先のﾌｫﾙﾀﾞがありません") : QStringLiteral("ﾌｧｲﾙかﾌｫﾙﾀﾞが見つかりません");
    case FileFault::TooLarge:
        return QStringLiteral("ﾌｧｲﾙｻｲｽﾞの上限を超えています");
    case FileFault::DiskError:
        return QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
    case FileFault::NotPlainFile:
        return kindOf(mode);
    case FileFault::FolderLocked:
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」の中を見る権限がありません").arg(folder);
    case FileFault::FolderReadOnly:
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」は読み取り専用です").arg(folder);
    case FileFault::Other:
        return writing ? QStringLiteral("ﾌｧｲﾙに書き込めませんでした") : QStringLiteral("ﾌｧｲﾙを読み込めませんでした");
    }
    return QString();
}

QString FileFailure::detail() const { return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error)); }

QString FileFailure::lines() const
{
    const QString d = detail();
    return d.isEmpty() ? reason() : reason() + QStringLiteral("\n詳細: ") + d;
}

void setFileFaultHook(FileFaultHook hook) { g_hook = std::move(hook); }

int injectedFault(FileStep step) { return g_hook ? g_hook(step) : 0; }
