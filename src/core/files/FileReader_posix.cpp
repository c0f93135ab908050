#include "core/files/FileReader.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/PrivateFolder.h"

FileReader::FileReader(const QString &path) { open(AT_FDCWD, QFile::encodeName(path), false); }

FileReader::FileReader(const PrivateFolder &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) {
        failure_ = failureFromErrno(EINVAL, false);
        return;
    }
    open(folder.handle(), QFile::encodeName(name), true);
}

void FileReader::open(SystemHandle at, const QByteArray &name, bool noFollow)
{
    const int folder = int(at);
    const int flags = noFollow ? O_NOFOLLOW : 0;
    const int look = noFollow ? AT_SYMLINK_NOFOLLOW : 0;
    struct stat st;
    // What stands at the path is looked at before it is opened: opening a
    // device may already do something.
    if (::fstatat(folder, name.constData(), &st, look) == 0 && !S_ISREG(st.st_mode)) {
        failure_ = notPlainFile(st.st_mode, false);
        return;
    }
    // A path is looked along for the folder that refuses; a name in a
    // private folder has none.
    const auto failed = [&](int error) {
        return folder == AT_FDCWD ? failureAt(QFile::decodeName(name), error, false) : failureFromErrno(error, false);
    };
    if (const int e = injectedFault(FileStep::Open)) {
        failure_ = failed(e);
        return;
    }
    // Not blocking, should a pipe have taken the file's place meanwhile.
    handle_ = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags);
    if (handle_ < 0 || ::fstat(handle_, &st) != 0) {
        failure_ = failed(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        failure_ = notPlainFile(st.st_mode, false);
        return;
    }
    size_ = st.st_size;
}

FileReader::~FileReader()
{
    if (handle_ >= 0)
        ::close(handle_);
}

qint64 FileReader::readPart(char *into, qint64 want, qint64 at)
{
    for (;;) {
        const ssize_t n = at < 0 ? ::read(handle_, into, std::size_t(want))
                                 : ::pread(handle_, into, std::size_t(want), at);
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            failure_ = failureFromErrno(errno, false);
            return -1;
        }
    }
}
