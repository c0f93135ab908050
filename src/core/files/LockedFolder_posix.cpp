// Lock files on a POSIX system: held with flock, opened through the
// descriptors of PrivateFolder.
#include "core/files/LockFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lockfile {

// Read-only where the disk allows no more, which flock accepts as well.
SystemHandle open(const PrivateFolder &folder, const QString &name, bool create, int *error)
{
    const QByteArray n = QFile::encodeName(name);
    const int at = int(folder.handle());
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(at, n.constData(), O_RDWR | flags | (create ? O_CREAT : 0), 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::openat(at, n.constData(), O_RDONLY | flags);
    if (fd < 0) {
        if (error)
            *error = errno;
        return kNoHandle;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = EINVAL;
        return kNoHandle;
    }
    return fd;
}

bool lockNow(SystemHandle lock, bool *held)
{
    int r;
    do
        r = ::flock(int(lock), LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (held)
        *held = r != 0 && errno == EWOULDBLOCK;
    return r == 0;
}

void close(SystemHandle lock) { ::close(int(lock)); }

void pause() { ::usleep(10000); }

} // namespace lockfile
