#include "core/files/AtomicFile.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/files/PrivateFolder.h"

namespace {
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a link points at is the one replaced, so the link stays a link.
QByteArray resolvedTarget(const QByteArray &path)
{
    struct stat st;
    if (lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *real = realpath(path.constData(), nullptr);
    if (!real)
        return path;
    const QByteArray resolved(real);
    std::free(real);
    return resolved;
}

// Makes a rename durable; a file system that cannot sync folders is no failure.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary files by path that exist now, for a stop by a signal to
// remove. A file is made, renamed and removed under the lock, so that what
// the list holds is always what is on the disk.
std::mutex g_temporariesLock;
std::set<std::string> &temporaries()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : target_(resolvedTarget(QFile::encodeName(path))), folder_(AT_FDCWD) {}

AtomicFile::AtomicFile(const PrivateFolder &folder, const QString &name)
    : target_(QFile::encodeName(name)), folder_(folder.fd()), inFolder_(true)
{
    // A name that leads out of the folder is no name in it.
    if (folder_ < 0 || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        target_.clear();
}

void AtomicFile::removeTemporary()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        ::unlinkat(folder_, temporary_.constData(), 0);
        temporaries().erase(temporary_.toStdString());
        temporary_.clear();
    }
}

bool AtomicFile::begin()
{
    failure_ = FileFailure();
    if (target_.isEmpty())
        return fail(EINVAL);
    struct stat st;
    existed_ = (inFolder_ ? ::fstatat(folder_, target_.constData(), &st, AT_SYMLINK_NOFOLLOW)
                          : ::stat(target_.constData(), &st))
               == 0;
    if (existed_) {
        // Renaming over a folder, a pipe or a device would replace it with a file.
        if (!S_ISREG(st.st_mode)) {
            failure_ = notPlainFile(st.st_mode, true);
            return false;
        }
        // A file the user may not write stays, although the folder would
        // let a rename replace it. (A private folder's files are its own.)
        if (!inFolder_ && ::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) {
            failure_ = failureFromErrno(errno, true); // the file's own permission
            return fail(failure_.error);
        }
        mode_ = st.st_mode & 07777;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    }
    if (const int e = injectedFault(FileStep::Create))
        return fail(e);

    const QByteArray prefix = inFolder_ ? QByteArray() : folderOf(target_) + '/';
    // 0666 lets the umask give a new file the permissions any new file gets;
    // one in a private folder is for this user alone.
    const mode_t mode = inFolder_ ? 0600 : 0666;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QByteArray name = temporaryName(prefix);
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        fd_ = ::openat(folder_, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporary_ = name;
            // A name in a private folder is the program's own to clear up.
            if (!inFolder_)
                temporaries().insert(name.toStdString());
            break;
        }
        error = errno;
    }
    if (fd_ < 0)
        return fail(error);
    if (inFolder_) {
        ::fchmod(fd_, 0600); // whatever the umask left
    } else if (existed_) {
        // The old file's owner and permissions, as far as this user may give
        // them: another user's file becomes this user's and keeps its mode.
        [[maybe_unused]] const int owned = ::fchown(fd_, uid_, gid_);
        ::fchmod(fd_, mode_);
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (failure_ || fd_ < 0)
        return -1;
    qint64 done = 0;
    while (done < length) {
        if (const int e = injectedFault(FileStep::Write)) {
            fail(e);
            return -1;
        }
        const ssize_t n = ::write(fd_, data + done, std::size_t(length - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        if (n == 0) {
            fail(EIO);
            return -1;
        }
        done += n;
    }
    return done;
}

bool AtomicFile::finish()
{
    if (failure_)
        return fail(failure_.error);
    if (fd_ < 0)
        return fail(EBADF);
    if (const int e = injectedFault(FileStep::Sync))
        return fail(e);
    if (synced_ && ::fsync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    const int injected = injectedFault(FileStep::Close);
    if (::close(fd) != 0 || injected)
        return fail(injected ? injected : errno);
    if (const int e = injectedFault(FileStep::Rename))
        return fail(e);
    int renamed;
    {
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        renamed = ::renameat(folder_, temporary_.constData(), folder_, target_.constData()) == 0 ? 0 : errno;
        if (renamed == 0)
            temporaries().erase(temporary_.toStdString());
    }
    if (renamed != 0)
        return fail(renamed);
    temporary_.clear();
    if (!synced_)
        return true;
    if (inFolder_)
        ::fsync(folder_);
    else
        syncFolder(folderOf(target_));
    return true;
}


void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void removeTemporariesWhenStopped()
{
    // Taken by a thread of their own rather than a handler: it may lock the
    // list and remove files. Every thread made after this leaves them to it.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, s);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::thread([stops] {
        int stop = 0;
        if (sigwait(&stops, &stop) != 0)
            return;
        // Held to the end: no file is made or renamed after this.
        g_temporariesLock.lock();
        for (const std::string &name : temporaries())
            ::unlink(name.c_str());
        // Then the program ends by the signal, as it would have.
        std::signal(stop, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
        ::raise(stop);
        ::_exit(128 + stop);
    }).detach();
}
