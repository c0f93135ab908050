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

#ifndef O_CLOEXEC
#define O_CLOEXEC 0 // Windows: nothing is handed on to a program started
#endif
#ifndef O_BINARY
#define O_BINARY 0 // POSIX: no line ends are changed anyway
#endif

TempConfig::TempConfig(const QString &folder) : folder_(folder.isEmpty() ? dir_.path() : folder)
{
#ifdef Q_OS_WIN
    put("APPDATA", folder_);
    put("LOCALAPPDATA", statePath());
    folder_ += QStringLiteral("/Quobrint");
    QDir().mkpath(folder_);
#endif
    put("XDG_CONFIG_HOME", folder_);
    put("XDG_STATE_HOME", statePath());
    QStandardPaths::setTestModeEnabled(false);
}

void TempConfig::put(const char *name, const QString &value)
{
    saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv(name, value.toLocal8Bit());
}

TempConfig::~TempConfig()
{
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->had)
            qputenv(it->name, it->value);
        else
            qunsetenv(it->name);
    }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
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
    if (!writeDesignBytes(d, bytes) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

CapturedStderr::CapturedStderr()
{
    std::fflush(stderr);
    const int fd = ::open(QFile::encodeName(dir_.filePath(QStringLiteral("stderr"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_BINARY, 0600);
    if (fd < 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

CapturedStderr::~CapturedStderr()
{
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

const char *stateHomeVariable()
{
#ifdef Q_OS_WIN
    return "LOCALAPPDATA";
#else
    return "XDG_STATE_HOME";
#endif
}
