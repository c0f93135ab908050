#include "ui/platform/HandOverName.h"

#include <QDir>
#include <QRegularExpression>

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A folder that is a real folder (no link), the user's own, and closed to
// everyone else.
bool privateFolder(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The folder made if it is missing; one made by somebody else is refused,
// never used.
bool madePrivateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return privateFolder(path);
}

// The display this start shows on, as a name part: two sessions of one user
// on two displays are two programs.
QString displayPart()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("none");
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return display.left(64);
}
} // namespace

QString handOverSocketName()
{
    QString folder;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && privateFolder(QFile::encodeName(runtime))) {
        folder = runtime + QStringLiteral("/quobrint");
    } else {
        folder = QDir::tempPath() + QStringLiteral("/quobrint-") + QString::number(::getuid());
    }
    if (!madePrivateFolder(QFile::encodeName(folder)))
        return QString();
    const QString name = folder + QStringLiteral("/running-") + displayPart();
    // A socket's path has room for about a hundred bytes only.
    if (QFile::encodeName(name).size() >= 100)
        return QString();
    return name;
}

HandOverTurn::HandOverTurn(const QString &socketName, int patience)
{
    if (socketName.isEmpty())
        return;
    // Beside the socket, in the folder only this user may enter. The file
    // stays: removed, a start waiting on it would hold a lock nobody sees.
    const QByteArray path = QFile::encodeName(socketName + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            handle_ = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            break;
        QThread::msleep(10);
    }
    ::close(fd);
}

void HandOverTurn::release()
{
    if (handle_ != kNoHandle)
        ::close(int(handle_));
    handle_ = kNoHandle;
}
