#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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
        failure_ = failureAt(QFile::decodeName(target_), error, true);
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
        ::unlink(temporary_.constData());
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
        if (::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) {
            failure_ = failureFromErrno(errno, true); // the file's own permission
            return fail(failure_.error);
        }
        mode_ = st.st_mode & 07777;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    }
    if (const int e = injectedFault(FileStep::Create))
        return fail(e);

    const QByteArray folder = folderOf(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(folder);
        // 0666 lets the umask give a new file the permissions any new file gets.
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            break;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    if (fd_ < 0)
        return fail(EEXIST);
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
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return fail(errno);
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
