#include "support/Fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>

#include "app/MainFormAccess.h"
#include "design/DesignFile.h"
#include "design/FOOK.h"
#include "platform/ListBox.h"
#include <cstdlib>

TempConfig::TempConfig(const QString &folder) : folder_(folder.isEmpty() ? dir_.path() : folder)
{
    hadOld_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    old_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder_.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
}

TempConfig::~TempConfig()
{
    if (hadOld_)
        qputenv("XDG_CONFIG_HOME", old_);
    else
        qunsetenv("XDG_CONFIG_HOME");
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
