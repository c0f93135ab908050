#include "platform/LockedFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kLockName[] = "/lock";

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

// Opens a lock file, made when missing; read-only where the disk allows no
// more, which flock accepts as well. Never handed on to programs started.
int openLockFile(const QString &path, bool create)
{
    const QByteArray name = encoded(path);
    const int made = create ? O_CREAT : 0;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | made, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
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
    explicit RootGuard(const QString &root) : fd_(openLockFile(root + QLatin1String(kLockName), true))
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

QString parentOf(const QString &path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

// Makes the folder and those above it as needed, the new ones for this user
// alone. Returns 0, or the system's error number.
int makeFolders(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0)
        if (const int e = makeFolders(path.left(slash)))
            return e;
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}
} // namespace

LockedFolder::~LockedFolder() { release(); }

LockedFolder::LockedFolder(LockedFolder &&other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    other.path_.clear();
    other.fd_ = -1;
}

LockedFolder &LockedFolder::operator=(LockedFolder &&other) noexcept
{
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.path_.clear();
        other.fd_ = -1;
    }
    return *this;
}

void LockedFolder::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool LockedFolder::remove()
{
    if (!isHeld())
        return false;
    bool failed;
    {
        // Until the folder is gone, nobody may take it for one without a lock file.
        const RootGuard guard(parentOf(path_));
        failed = !QDir(path_).removeRecursively();
    }
    release();
    return failed;
}

LockedFolder makeLockedFolder(const QString &root, int *error)
{
    const auto fail = [error](int e) {
        if (error)
            *error = e;
        return LockedFolder();
    };
    if (const int e = makeFolders(encoded(root)))
        return fail(e);
    const RootGuard guard(root);
    QByteArray folder = encoded(root) + "/run-" + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return fail(errno);
    const QString path = QFile::decodeName(folder);
    const int fd = openLockFile(path + QLatin1String(kLockName), true);
    if (fd < 0 || !lockNow(fd)) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        QDir(path).removeRecursively();
        return fail(e);
    }
    return LockedFolder(path, fd);
}

std::vector<LockedFolder> claimAbandonedFolders(const QString &root)
{
    std::vector<LockedFolder> claimed;
    const QStringList names = QDir(root).entryList({QStringLiteral("run-*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    if (names.isEmpty())
        return claimed;
    const RootGuard guard(root);
    for (const QString &name : names) {
        const QString path = root + QLatin1Char('/') + name;
        const QString lock = path + QLatin1String(kLockName);
        int fd = openLockFile(lock, false);
        if (fd < 0 && errno == ENOENT) {
            // A program that died before it locked: under the root's lock no
            // living one is half made. A disk that takes no lock file still
            // gives the folder up.
            fd = openLockFile(lock, true);
            if (fd >= 0 && !lockNow(fd)) {
                ::close(fd);
                continue;
            }
            claimed.push_back(LockedFolder(path, fd));
            continue;
        }
        if (fd < 0)
            continue;
        // Held by a program that runs, or a lock that cannot be told: left alone.
        if (!lockNow(fd)) {
            ::close(fd);
            continue;
        }
        claimed.push_back(LockedFolder(path, fd));
    }
    return claimed;
}
