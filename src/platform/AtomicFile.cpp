#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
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

namespace {
const char kTemporaryStart[] = ".qb";
constexpr int kTemporaryLetters = 6;

// ".qb" and six letters or digits: nine bytes, whatever the file is called.
QByteArray temporaryName(const QByteArray &folder)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = folder + '/' + kTemporaryStart;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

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

// The temporary files that exist now, for a stop by a signal to remove. A
// file is made, renamed and removed under the lock, so that what the list
// holds is always what is on the disk.
std::mutex g_temporariesLock;
std::set<std::string> &temporaries()
{
    static std::set<std::string> names;
    return names;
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
} // namespace

AtomicFile::AtomicFile(const QString &path) : target_(resolvedTarget(QFile::encodeName(path))) {}

AtomicFile::~AtomicFile() { discard(); }

FileFailure AtomicFile::fail(int error)
{
    if (!failure_)
        failure_ = failureFromErrno(error, true);
    removeTemporary();
    return failure_;
}

void AtomicFile::removeTemporary()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        ::unlink(temporary_.constData());
        temporaries().erase(temporary_.toStdString());
        temporary_.clear();
    }
}

void AtomicFile::discard()
{
    removeTemporary();
    QIODevice::close();
}

FileFailure AtomicFile::begin()
{
    failure_ = FileFailure();
    struct stat st;
    existed_ = ::stat(target_.constData(), &st) == 0;
    if (existed_) {
        // Renaming over a folder, a pipe or a device would replace it with a file.
        if (!S_ISREG(st.st_mode)) {
            failure_ = notPlainFile(st.st_mode, true);
            return failure_;
        }
        // A file the user may not write stays, although the folder would
        // let a rename replace it.
        if (::access(target_.constData(), W_OK) != 0)
            return fail(errno);
        mode_ = st.st_mode & 07777;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    }
    if (const int e = injectedFault(FileStep::Create))
        return fail(e);

    const QByteArray folder = folderOf(target_);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QByteArray name = temporaryName(folder);
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        // 0666 lets the umask give a new file the permissions any new file gets.
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            temporaries().insert(name.toStdString());
            break;
        }
        error = errno;
    }
    if (fd_ < 0)
        return fail(error);
    if (existed_) {
        // The old file's owner and permissions, as far as this user may give
        // them: another user's file becomes this user's and keeps its mode.
        [[maybe_unused]] const int owned = ::fchown(fd_, uid_, gid_);
        ::fchmod(fd_, mode_);
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return failure_;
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

FileFailure AtomicFile::commit()
{
    const FileFailure f = finish();
    QIODevice::close();
    return f;
}

FileFailure AtomicFile::finish()
{
    if (failure_)
        return fail(failure_.error);
    if (fd_ < 0)
        return fail(EBADF);
    if (const int e = injectedFault(FileStep::Sync))
        return fail(e);
    if (::fsync(fd_) != 0)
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
        renamed = ::rename(temporary_.constData(), target_.constData()) == 0 ? 0 : errno;
        if (renamed == 0)
            temporaries().erase(temporary_.toStdString());
    }
    if (renamed != 0)
        return fail(renamed);
    temporary_.clear();
    syncFolder(folderOf(target_));
    return failure_;
}

FileFailure writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    if (const FileFailure f = file.begin())
        return f;
    file.write(bytes);
    return file.commit();
}

void removeAbandonedTemporaries(const QString &folder)
{
    const int start = int(sizeof kTemporaryStart - 1);
    const auto isOurs = [start](const QString &name) {
        return name.size() == start + kTemporaryLetters
            && std::all_of(name.begin() + start, name.end(),
                           [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
    };
    QDir dir(folder);
    const QString pattern = QLatin1String(kTemporaryStart) + QLatin1Char('*');
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        if (isOurs(name))
            dir.remove(name);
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
