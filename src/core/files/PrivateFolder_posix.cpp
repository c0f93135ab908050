// PrivateFolder.h on a POSIX system: folders held open as descriptors, every
// name looked up in them with the *at() calls, never followed through a link.
#include "core/files/PrivateFolder.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/FileFailure.h"

namespace {
long g_ownerForTests = -1;

// Only a negative value falls back to the process's effective user id, so a test can also name uid
// 0.
uid_t ownUser() { return g_ownerForTests >= 0 ? uid_t(g_ownerForTests) : ::geteuid(); }

// One name in a folder: never a way up, across or down.
bool isPlainName(const QString &name)
{
    // An absolute name would make the *at() calls ignore the folder's descriptor, and a zero
    // character would cut the C string short: "a\0b" would act on "a".
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

PrivateFolder refuse(FolderRefusal *why, const QString &folder, const QString &reason)
{
    if (why)
        *why = FolderRefusal{folder, reason};
    return PrivateFolder();
}

QString errorReason(int error) { return failureFromErrno(error, false).reason(); }

// Why an opened folder is not this user's alone; empty when it is.
QString unsafeBecause(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("ﾌｫﾙﾀﾞではありません");
    if (st.st_uid != ownUser())
        return QStringLiteral("ほかのﾕｰｻﾞｰ (uid %1) のﾌｫﾙﾀﾞです").arg(st.st_uid);
    // Any group or other bit refuses the folder: 0750 & 077 leaves 050, while 0700 leaves nothing.
    // The message shows four octal digits, such as 0750 or 1777.
    if (st.st_mode & 077)
        return QStringLiteral("ほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞです (ｱｸｾｽ権 %1)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

// What stands at a name that did not open as a folder.
QString notOpenedBecause(int folder, const QByteArray &name, int error)
{
    struct stat st;
    // Looked at only to word the refusal, since a link and a plain file can fail the open with the
    // same error. When the name is gone or is a folder after all, the error of the open is given.
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("ﾌｫﾙﾀﾞではなくﾘﾝｸです");
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("ﾌｫﾙﾀﾞではありません");
    }
    return errorReason(error);
}

// Makes the folder and those above it as needed, the new ones for this user
// alone; links on the way are followed. Returns 0, or the system's error number.
int makeFolders(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // A slash at 0 or none at all ends the climb. For "/a/b/c" where only "/a" exists, the calls
    // go up to "/a", then make "/a/b" and "/a/b/c" on the way back.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0)
        if (const int e = makeFolders(path.left(slash)))
            return e;
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700); // what the umask took
    else if (errno != EEXIST)
        return errno;
    return 0;
}

// O_NOFOLLOW is left to the callers: openChild and makeChild add it, while the base folder may be
// reached through links. O_NONBLOCK keeps the open from waiting on a pipe.
constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
} // namespace

void setPrivateFolderOwnerForTests(long uid) { g_ownerForTests = uid; }

PrivateFolder::~PrivateFolder()
{
    if (handle_ >= 0)
        ::close(handle_);
}

PrivateFolder::PrivateFolder(PrivateFolder &&other) noexcept : handle_(other.handle_), path_(std::move(other.path_))
{
    other.handle_ = -1;
    other.path_.clear();
}

PrivateFolder &PrivateFolder::operator=(PrivateFolder &&other) noexcept
{
    // Without this test a move onto itself would close the very descriptor it is to keep.
    if (this != &other) {
        if (handle_ >= 0)
            ::close(handle_);
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        other.handle_ = -1;
        other.path_.clear();
    }
    return *this;
}

PrivateFolder PrivateFolder::checked(SystemHandle fd, const QString &path, FolderRefusal *why)
{
    // The folder owns the descriptor from here on, so each refusal below closes it too. The check
    // reads the open descriptor, not the path, so what is judged is what is held.
    PrivateFolder folder(fd, path);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return refuse(why, path, errorReason(errno));
    if (const QString unsafe = unsafeBecause(st); !unsafe.isEmpty())
        return refuse(why, path, unsafe);
    return folder;
}

PrivateFolder PrivateFolder::openChild(const QString &name, FolderRefusal *why) const
{
    const QString path = pathOf(name);
    if (!isOpen() || !isPlainName(name))
        return refuse(why, path, errorReason(EINVAL));
    const QByteArray n = QFile::encodeName(name);
    const int fd = ::openat(handle_, n.constData(), kOpenFolder | O_NOFOLLOW);
    if (fd < 0)
        return refuse(why, path, notOpenedBecause(handle_, n, errno));
    return checked(fd, path, why);
}

PrivateFolder PrivateFolder::openParent(FolderRefusal *why) const
{
    // This text only names the folder: "/a/b" gives "/a", and "/a" gives "/" through the lower
    // bound of 1. Which folder is opened is decided by ".." in the descriptor.
    const QString path = path_.left(std::max<qsizetype>(path_.lastIndexOf(QLatin1Char('/')), 1));
    const int fd = isOpen() ? ::openat(handle_, "..", kOpenFolder) : -1;
    if (fd < 0)
        return refuse(why, path, errorReason(isOpen() ? errno : EBADF));
    return checked(fd, path, why);
}

PrivateFolder PrivateFolder::makeChild(const QString &name, int *error) const
{
    const auto fail = [error](int e) {
        if (error)
            *error = e;
        return PrivateFolder();
    };
    if (!isOpen() || !isPlainName(name))
        return fail(EINVAL);
    const QByteArray n = QFile::encodeName(name);
    // Fails with EEXIST whatever stands at the name, a dangling link included; makeLockedFolder
    // then tries another name.
    if (::mkdirat(handle_, n.constData(), 0700) != 0)
        return fail(errno);
    const int fd = ::openat(handle_, n.constData(), kOpenFolder | O_NOFOLLOW);
    if (fd < 0) {
        // Kept before the removal below can overwrite errno.
        const int e = errno;
        ::unlinkat(handle_, n.constData(), AT_REMOVEDIR);
        return fail(e);
    }
    PrivateFolder child(fd, pathOf(name));
    // A umask takes bits away, never adds them: 0700 exactly.
    struct stat st;
    int e = 0;
    if (::fchmod(fd, 0700) != 0 || ::fstat(fd, &st) != 0)
        e = errno;
    else if (!unsafeBecause(st).isEmpty())
        e = EACCES;
    if (e) {
        // The identity check in removeChild spares a folder that has meanwhile taken the name.
        removeChild(name, std::move(child));
        return fail(e);
    }
    return child;
}

PrivateFolder::Entry PrivateFolder::entry(const QString &name) const
{
    struct stat st;
    // Missing covers every failed look, a closed folder and a bad name too. openOrMakeChildren
    // then goes on to makeChild, which reports the actual error.
    if (!isOpen() || !isPlainName(name)
        || ::fstatat(handle_, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::Missing;
    if (S_ISREG(st.st_mode))
        return Entry::PlainFile;
    if (S_ISDIR(st.st_mode))
        return Entry::Folder;
    return Entry::Other;
}

QStringList PrivateFolder::entries() const
{
    QStringList names;
    // closedir closes the descriptor it was given, so the listing works on a copy and the folder
    // stays open.
    const int fd = isOpen() ? ::fcntl(handle_, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0)
        return names;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    // The copy shares its place with the folder's own descriptor.
    ::rewinddir(dir);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray n(e->d_name);
        if (n != "." && n != "..")
            names << QFile::decodeName(n);
    }
    ::closedir(dir);
    return names;
}

bool PrivateFolder::unlinkPlainFile(const QString &name) const
{
    // Without AT_REMOVEDIR a folder is not removed, and a link put there since the look at entry
    // goes itself, not its target.
    return ::unlinkat(handle_, QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT;
}

bool PrivateFolder::removeChild(const QString &name, PrivateFolder child) const
{
    struct stat here, held;
    const QByteArray n = QFile::encodeName(name);
    if (!isOpen() || !child.isOpen() || !isPlainName(name)
        || ::fstatat(handle_, n.constData(), &here, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(child.handle(), &held) != 0)
        return false;
    // Device and inode together identify the folder. The child is still open here, so its inode
    // number cannot have passed to a new folder.
    if (!S_ISDIR(here.st_mode) || here.st_dev != held.st_dev || here.st_ino != held.st_ino)
        return false;
    // The system refuses a folder that is not empty, so nothing inside is lost.
    return ::unlinkat(handle_, n.constData(), AT_REMOVEDIR) == 0;
}

PrivateFolder openPrivateFolders(const QString &base, const QStringList &names, FolderRefusal *why)
{
    const QByteArray b = QFile::encodeName(base);
    if (const int e = makeFolders(b))
        return refuse(why, base, failureFromErrno(e, true).reason());
    const int fd = ::open(b.constData(), kOpenFolder);
    if (fd < 0)
        return refuse(why, base, errorReason(errno));
    // The base does not go through checked: only the folders below it must be private. With no
    // names, the base itself is returned.
    return openOrMakeChildren(PrivateFolder(fd, base), names, why);
}
