// LockedFolder.h on a POSIX system: lock files held with flock, folders
// reached through the descriptors of PrivateFolder.
#include "core/files/LockedFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kLockName[] = "lock";

// Opens the lock file in a folder, made when missing; read-only where the
// disk allows no more, which flock accepts as well. A link, or anything but
// a plain file, is no lock file. Never handed on to programs started.
int openLockFile(int folder, bool create)
{
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(folder, kLockName, O_RDWR | flags | (create ? O_CREAT : 0), 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::openat(folder, kLockName, O_RDONLY | flags);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool lockNow(int fd)
{
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

// The root's short lock around making, claiming and removing folders. A
// holder that does not let it go within two seconds is waited for no longer:
// the work goes on unguarded rather than not at all.
class RootGuard {
public:
    explicit RootGuard(const PrivateFolder &root) : fd_(root.isOpen() ? openLockFile(root.fd(), true) : -1)
    {
        for (int i = 0; fd_ >= 0 && i < 200; ++i) {
            if (lockNow(fd_))
                return;
            if (errno != EWOULDBLOCK)
                return;
            ::usleep(10000);
        }
    }
    ~RootGuard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RootGuard(const RootGuard &) = delete;
    RootGuard &operator=(const RootGuard &) = delete;

private:
    int fd_;
};

QString newFolderName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral("run-%1-").arg(QCoreApplication::applicationPid());
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}
} // namespace

LockedFolder::~LockedFolder() { release(); }

LockedFolder::LockedFolder(LockedFolder &&other) noexcept
    : name_(std::move(other.name_)), folder_(std::move(other.folder_)), fd_(other.fd_)
{
    other.fd_ = -1;
}

LockedFolder &LockedFolder::operator=(LockedFolder &&other) noexcept
{
    if (this != &other) {
        release();
        name_ = std::move(other.name_);
        folder_ = std::move(other.folder_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void LockedFolder::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    folder_ = PrivateFolder();
    name_.clear();
}

bool LockedFolder::remove()
{
    if (!isHeld())
        return true;
    bool stays;
    {
        // The root it is in now, wherever that is; until the folder is gone,
        // nobody may take it for one without a lock file.
        const PrivateFolder root = folder_.openParent();
        const RootGuard guard(root);
        const QStringList left = folder_.entries();
        stays = !root.isOpen() || (!left.isEmpty() && left != QStringList{QLatin1String(kLockName)});
        if (!stays)
            stays = !folder_.removeFile(QLatin1String(kLockName)) || !root.removeChild(name_, folder_);
    }
    release();
    return !stays;
}

LockedFolder makeLockedFolder(const PrivateFolder &root, int *error)
{
    const auto fail = [error](int e) {
        if (error)
            *error = e;
        return LockedFolder();
    };
    if (!root.isOpen())
        return fail(EBADF);
    const RootGuard guard(root);
    QString name;
    PrivateFolder folder;
    for (int attempt = 0; attempt < 100 && !folder.isOpen(); ++attempt) {
        int e = 0;
        name = newFolderName();
        folder = root.makeChild(name, &e);
        if (!folder.isOpen() && e != EEXIST)
            return fail(e);
    }
    if (!folder.isOpen())
        return fail(EEXIST);
    const int fd = openLockFile(folder.fd(), true);
    if (fd < 0 || !lockNow(fd)) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        folder.removeFile(QLatin1String(kLockName));
        root.removeChild(name, folder);
        return fail(e);
    }
    return LockedFolder(name, std::move(folder), fd);
}

std::vector<LockedFolder> claimAbandonedFolders(const PrivateFolder &root, std::vector<FolderRefusal> *passed)
{
    std::vector<LockedFolder> claimed;
    QStringList names;
    for (const QString &name : root.entries())
        if (name.startsWith(QLatin1String("run-")))
            names << name;
    if (names.isEmpty())
        return claimed;
    std::sort(names.begin(), names.end());
    const RootGuard guard(root);
    for (const QString &name : names) {
        FolderRefusal refused;
        PrivateFolder folder = root.openChild(name, &refused);
        if (!folder.isOpen()) {
            if (passed)
                passed->push_back(refused);
            continue;
        }
        int fd = openLockFile(folder.fd(), false);
        if (fd < 0 && errno == ENOENT) {
            // A program that died before it locked: under the root's lock no
            // living one is half made. A disk that takes no lock file still
            // gives the folder up.
            fd = openLockFile(folder.fd(), true);
            if (fd >= 0 && !lockNow(fd)) {
                ::close(fd);
                continue;
            }
        } else if (fd < 0) {
            continue;
        } else if (!lockNow(fd)) {
            // Held by a program that runs, or a lock that cannot be told: left alone.
            ::close(fd);
            continue;
        }
        claimed.push_back(LockedFolder(name, std::move(folder), fd));
    }
    return claimed;
}
