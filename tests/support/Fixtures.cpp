/*
 * Gives tests private surroundings and the files they work on. TempConfig and CapturedStderr
 * change state of the whole process, environment variables and the standard error descriptor, and
 * put it back in their destructors, so objects whose lives overlap must end in reverse order.
 */
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include "core/design/DesignFile.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

TempConfig::TempConfig(const QString &folder) : folder_(folder.isEmpty() ? dir_.path() : folder)
{
    // Whether the variable was set is kept apart from its value, as qgetenv() gives an empty array
    // for both unset and empty.
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    hadState_ = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    oldState_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_CONFIG_HOME", folder_.toLocal8Bit());
    qputenv("XDG_STATE_HOME", statePath().toLocal8Bit());
    // In test mode QStandardPaths uses its own test folders and would pass over the variables just
    // set.
    QStandardPaths::setTestModeEnabled(false);
}

TempConfig::~TempConfig()
{
    const auto put = [](const char *name, bool had, const QByteArray &old) {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    };
    put("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
    put("XDG_STATE_HOME", hadState_, oldState_);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns from this function only; the calling test runs on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString writeDesignFile(const QString &path, const QString &name, const std::vector<STEPREC> &steps, int background)
{
    DesignData d;
    d.name = name;
    d.background = int16_t(background);
    d.steps = steps;
    QByteArray bytes;
    // Encoded before the file is opened, so a design that cannot be encoded leaves an existing
    // file as it was.
    if (!writeDesignBytes(d, bytes) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

CapturedStderr::CapturedStderr()
{
    // Text buffered earlier belongs to the old stream and must leave before the switch.
    std::fflush(stderr);
    const int fd = ::open(QFile::encodeName(dir_.filePath(QStringLiteral("stderr"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

CapturedStderr::~CapturedStderr()
{
    // Flushed while the descriptor still leads to the file, or captured text would come out on the
    // restored stream.
    std::fflush(stderr);
    if (saved_ < 0)
        return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

QByteArray CapturedStderr::text() const
{
    std::fflush(stderr);
    return readAll(dir_.filePath(QStringLiteral("stderr")));
}
