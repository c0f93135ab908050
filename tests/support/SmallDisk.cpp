/*
 * Mounts a tmpfs of a chosen size over a temporary folder and fills it until a wanted amount is
 * free. The constructor either sets mounted_ or leaves the reason in whyNot_, and the destructor
 * unmounts only what was mounted. Filling and measuring go by the folder's path, so without a
 * mount they would act on the file system that holds the temporary folder: check mounted() first.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const char kFiller[] = "filler";
}

SmallDisk::SmallDisk(int kib, bool readOnly)
{
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder to mount a small file system on");
        return;
    }
    if (geteuid() != 0) {
        whyNot_ = QStringLiteral("mounting a small tmpfs needs root; run the tests as root to see full disks");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL, options.constData())
        != 0) {
        whyNot_ = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    // This runs before dir_ is destroyed, so the folder is detached by the time QTemporaryDir
    // removes it. MNT_DETACH works even while a file there is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs s;
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

bool SmallDisk::fill(qint64 room)
{
    const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return false;
    const QByteArray page(4096, 'f');
    // Space goes in whole blocks, so it is measured again after each write. With 4096-byte blocks,
    // 8192 free and room 2192, the writes are 4096 and 1904 bytes, and 0 stay free.
    while (freeBytes() > room) {
        const qint64 over = freeBytes() - room;
        const ssize_t n = ::write(fd, page.constData(), std::size_t(std::min<qint64>(over, page.size())));
        if (n <= 0)
            break;
    }
    ::fsync(fd);
    ::close(fd);
    // A failed measurement gives -1, which the first comparison alone would accept as full.
    return freeBytes() <= room && freeBytes() >= 0;
}

QStringList SmallDisk::names() const
{
    QStringList n = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    n.removeAll(QString::fromLatin1(kFiller));
    return n;
}
