#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTest>

#include "ui/platform/MainFormAccess.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/design/RedrawRequests.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ListBox.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

TempConfig::TempConfig(const QString &folder) : folder_(folder.isEmpty() ? dir_.path() : folder)
{
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    hadState_ = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    oldState_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_CONFIG_HOME", folder_.toLocal8Bit());
    qputenv("XDG_STATE_HOME", statePath().toLocal8Bit());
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
    if (writeDesignBytes(d, bytes) != DesignFileError::None || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QAction *menuItem(const QString &caption)
{
    auto *main = qobject_cast<QMainWindow *>(mainFormWidget());
    if (!main)
        return nullptr;
    for (QAction *top : main->menuBar()->actions())
        if (QMenu *m = top->menu())
            for (QAction *a : m->actions())
                if (a->text() == caption)
                    return a;
    return nullptr;
}

QStringList stepListItems(const FOOK *window)
{
    QStringList items;
    const QAbstractItemModel *m = window->lstSTEP->model();
    for (int i = 0; i < m->rowCount(); ++i)
        items << m->index(i, 0).data().toString();
    return items;
}

int stepListCount(const FOOK *window) { return window->lstSTEP->model()->rowCount(); }

int stepListCurrentRow(const FOOK *window) { return window->lstSTEP->currentIndex().row(); }

void doubleClickStep(FOOK *window, int row)
{
    QWidget *list = window->lstSTEP->viewport();
    const QPoint at = window->lstSTEP->visualRect(window->lstSTEP->model()->index(row, 0)).center();
    QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    QVERIFY(waitForRedraws());
}

bool waitForRedraws()
{
    return QTest::qWaitFor([] { return !redrawsPending(); }, 60000);
}

void dragHackle(FOOK *window)
{
    QWidget *board = window->Picture1;
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 110), board->mapToGlobal(QPointF(160, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(160, 110));
}

CapturedStderr::CapturedStderr()
{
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
