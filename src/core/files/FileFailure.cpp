/*
 * Turns error numbers and file modes into a FileFailure, and that into the Japanese text shown to
 * the user. The fault chosen here decides the wording later, together with the direction (reading
 * or writing), the mode or the folder's name. The tests' hook is kept here too, and is asked
 * through injectedFault.
 */
#include "core/files/FileFailure.h"

#include <cerrno>
#include <sys/stat.h>

// The words of a failure, the error numbers they come from, and the tests'
// faults; what the system itself says is asked in FileFailure_posix.cpp and
// FileFailure_windows.cpp.

namespace {
FileFaultHook g_hook;
} // namespace

FileFailure notPlainFile(unsigned mode, bool writing)
{
    FileFailure f;
    f.fault = FileFault::NotPlainFile;
    f.writing = writing;
    f.mode = mode;
    return f;
}

// The mode may be a whole st_mode, since the tests look only at the type bits. A mode of 0, given
// when the kind is unknown, matches none of them and gets the general wording.
QString notPlainFileText(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("ﾌｫﾙﾀﾞです");
    if (S_ISFIFO(mode))
        return QStringLiteral("ﾊﾟｲﾌﾟです");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ﾃﾞﾊﾞｲｽです");
#ifdef S_ISSOCK
    if (S_ISSOCK(mode))
        return QStringLiteral("ｿｹｯﾄです");
#endif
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
#ifdef EDQUOT
    // A user's used-up quota is told as a full disk. The guards are for systems that lack the
    // number.
    case EDQUOT:
#endif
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
    // ENOTDIR means that a part of the path taken for a folder is something else, so the file
    // cannot be there.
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
        // The error number brings no st_mode with it, so the type is filled in here; with 0 the
        // text would not say that it is a folder.
        f.mode = S_IFDIR;
        break;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        f.fault = FileFault::InUse;
        break;
    default:
        f.fault = FileFault::Other;
        break;
    }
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
        // A save creates its file, so a missing path then means a missing folder, not a missing
        // file.
        return writing ? QStringLiteral("保存先のﾌｫﾙﾀﾞがありません") : QStringLiteral("ﾌｧｲﾙかﾌｫﾙﾀﾞが見つかりません");
    case FileFault::TooLarge:
        return QStringLiteral("ﾌｧｲﾙｻｲｽﾞの上限を超えています");
    case FileFault::DiskError:
        return QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
    case FileFault::NotPlainFile:
        return notPlainFileText(mode);
    case FileFault::FolderLocked:
        // failureFromErrno never yields this fault or the next; whoever sets one must fill in the
        // folder as well.
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」の中を見る権限がありません").arg(folder);
    case FileFault::FolderReadOnly:
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」は読み取り専用です").arg(folder);
    case FileFault::InUse:
        return QStringLiteral("ほかのﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを使っています");
    case FileFault::Other:
        return writing ? QStringLiteral("ﾌｧｲﾙに書き込めませんでした") : QStringLiteral("ﾌｧｲﾙを読み込めませんでした");
    }
    return QString();
}

QString FileFailure::lines() const
{
    const QString d = detail();
    return d.isEmpty() ? reason() : reason() + QStringLiteral("\n詳細: ") + d;
}

void setFileFaultHook(FileFaultHook hook) { g_hook = std::move(hook); }

// 0 means no fault, also while no hook is set. A hook that returns ENOSPC for FileStep::Write
// makes AtomicFile's write fail with that number before the system is called.
int injectedFault(FileStep step) { return g_hook ? g_hook(step) : 0; }
