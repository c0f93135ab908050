// A later start hands its files to the program already running: the real
// program started as a second process beside this one, which runs the
// program's windows and listens as the running program does.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "ui/app/HandOver.h"
#include "ui/app/Main.h"
#include "ui/app/MainForm.h"
#include "ui/design/FOOK.h"
#include "ui/platform/HandOverName.h"
#include "support/Fixtures.h"
#include "support/Program.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The variables the socket's name is made from, set for this process and
// the programs it starts, and put back when the object goes.
class NameSetting {
public:
    NameSetting(const QByteArray &runtime, const QByteArray &temp, const QByteArray &display)
    {
        for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR", "DISPLAY", "WAYLAND_DISPLAY"})
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        set("XDG_RUNTIME_DIR", runtime);
        set("TMPDIR", temp);
        set("DISPLAY", display);
        qunsetenv("WAYLAND_DISPLAY");
    }
    ~NameSetting()
    {
        for (const Saved &s : saved_)
            set(s.name, s.isSet ? s.value : QByteArray());
    }

private:
    static void set(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    struct Saved {
        const char *name;
        bool isSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};
} // namespace

class TestHandOver : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filesOpenOnceInTheRunningProgram();
    void aFileThatFailsLeavesTheFirstWindow();
    void aTouchedFirstWindowStays();
    void aKilledProgramsSocketIsTakenOver();
    void theNameIsTheUsersAlone_data();
    void theNameIsTheUsersAlone();

private:
    // Starts the built program with the arguments, as a file manager does,
    // and lets this program's event loop answer it: its exit code, or -1
    // when it is still running after the patience (then it is ended).
    int start(const QStringList &arguments, int patience = 15000);
    // The built program's environment: the socket's variables as this
    // process has them, settings and state of the run's own.
    QProcessEnvironment environment(const QString &run) const;
    QString design(const QString &file, const QString &name);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<NameSetting> names_;
    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<HandOverServer> server_;
};

void TestHandOver::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(dir_->filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    names_ = std::make_unique<NameSetting>(QFile::encodeName(dir_->filePath(QStringLiteral("run"))),
                                           QFile::encodeName(dir_->path()), QByteArray());
}

void TestHandOver::cleanup()
{
    server_.reset();
    program_.reset();
    names_.reset();
    dir_.reset();
}

QProcessEnvironment TestHandOver::environment(const QString &run) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Its own settings and state: a start that did not hand over writes
    // nothing of ours.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_->filePath(run + QStringLiteral("-config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir_->filePath(run + QStringLiteral("-state")));
    return env;
}

int TestHandOver::start(const QStringList &arguments, int patience)
{
    QProcess p;
    p.setProcessEnvironment(environment(QStringLiteral("second")));
    p.start(QStringLiteral(QUOBRINT_BIN), arguments);
    if (!p.waitForStarted())
        return -2;
    QDeadlineTimer deadline(patience);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(20);
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    // What it handed in was on its way before it was answered.
    QCoreApplication::processEvents();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

QString TestHandOver::design(const QString &file, const QString &name)
{
    return writeDesignFile(dir_->filePath(file), name, {});
}

void TestHandOver::filesOpenOnceInTheRunningProgram()
{
    program_ = std::make_unique<RunningProgram>();
    server_ = std::make_unique<HandOverServer>(handOverSocketName(), takeHandedFiles);
    QVERIFY(server_->listening());
    const QString a = design(QStringLiteral("a.qrw"), u("ﾏｰﾁ ﾌﾞﾗｳﾝ"));
    const QString b = design(QStringLiteral("b.qrw"), u("ﾛｲﾔﾙ ｺｰﾁﾏﾝ"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const auto names = [this] {
        QStringList list;
        for (FOOK *f : program_->openDesigns())
            list << f->lblCOUNT->text() + QLatin1Char(' ') + f->Text1->text();
        return list;
    };
    QCOMPARE(names(), QStringList{u("0 無題:0")});

    // The first file takes the untouched first window's place.
    QCOMPARE(start({a}), 0);
    QCOMPARE(names(), QStringList{u("0 ﾏｰﾁ ﾌﾞﾗｳﾝ")});
    QCOMPARE(program_->openDesigns().front()->lblFILENAME->text(), a);

    // A second file opens beside it; the first, handed again by another
    // path to it, comes to the front and does not open twice.
    QCOMPARE(start({b}), 0);
    QCOMPARE(names(), (QStringList{u("0 ﾏｰﾁ ﾌﾞﾗｳﾝ"), u("1 ﾛｲﾔﾙ ｺｰﾁﾏﾝ")}));
    QCOMPARE(program_->currentChild(), program_->openDesigns().at(1)->subWindow());
    QCOMPARE(start({dir_->filePath(QStringLiteral("run/../a.qrw"))}), 0);
    QCOMPARE(names(), (QStringList{u("0 ﾏｰﾁ ﾌﾞﾗｳﾝ"), u("1 ﾛｲﾔﾙ ｺｰﾁﾏﾝ")}));
    QCOMPARE(program_->currentChild(), program_->openDesigns().at(0)->subWindow());

    // No file: the running program only comes to the front, from minimised.
    program_->form()->showMinimized();
    QCOMPARE(start({}), 0);
    QVERIFY(!program_->form()->isMinimized());
    QCOMPARE(names().size(), 2);
    QVERIFY2(program_->said.isEmpty(), qPrintable(program_->said.join('\n')));

    // Options that open no window never reach it.
    QCOMPARE(start({QStringLiteral("--version")}), 0);
    QCOMPARE(names().size(), 2);
}

void TestHandOver::aFileThatFailsLeavesTheFirstWindow()
{
    program_ = std::make_unique<RunningProgram>();
    server_ = std::make_unique<HandOverServer>(handOverSocketName(), takeHandedFiles);
    QVERIFY(server_->listening());
    const QString missing = dir_->filePath(QStringLiteral("gone.qrw"));
    QCOMPARE(start({missing}), 0);
    // Told as the open command tells it, and the first window is as it was.
    QCOMPARE(program_->said, QStringList{u("message|ﾌｧｲﾙが存在しません\n") + missing + u("|0|Quobrint")});
    QCOMPARE(program_->openDesigns().size(), 1);
    FOOK *first = program_->openDesigns().front();
    QCOMPARE(first->Text1->text(), u("無題:0"));
    QCOMPARE(first->lblCOUNT->text(), QStringLiteral("0"));

    // It is still the untouched one: the next file takes its place.
    const QString a = design(QStringLiteral("a.qrw"), QStringLiteral("a"));
    QCOMPARE(start({missing, a}), 0);
    QCOMPARE(program_->openDesigns().size(), 1);
    QCOMPARE(program_->openDesigns().front()->Text1->text(), QStringLiteral("a"));
}

void TestHandOver::aTouchedFirstWindowStays()
{
    program_ = std::make_unique<RunningProgram>();
    server_ = std::make_unique<HandOverServer>(handOverSocketName(), takeHandedFiles);
    QVERIFY(server_->listening());
    FOOK *first = program_->openDesigns().front();
    // The user has begun to name it: it is a design of theirs now.
    QTest::keyClicks(first->Text1, QStringLiteral("x"));
    QCOMPARE(first->Text1->text(), u("無題:0x"));
    const QString a = design(QStringLiteral("a.qrw"), QStringLiteral("a"));
    QCOMPARE(start({a}), 0);
    QCOMPARE(program_->openDesigns().size(), 2);
    QCOMPARE(program_->openDesigns().front(), first);
    QCOMPARE(program_->openDesigns().at(1)->Text1->text(), QStringLiteral("a"));
}

void TestHandOver::aKilledProgramsSocketIsTakenOver()
{
    const QString name = handOverSocketName();
    QVERIFY(!name.isEmpty());
    // A program killed where it stood leaves its socket behind.
    QProcess killed;
    killed.setProcessEnvironment(environment(QStringLiteral("killed")));
    killed.start(QStringLiteral(QUOBRINT_BIN), {});
    QVERIFY(killed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(handToRunningProgram(name, {}, 500), 30000);
    killed.kill();
    QVERIFY(killed.waitForFinished());
    QVERIFY(QFileInfo::exists(name));
    QVERIFY(!handToRunningProgram(name, {}, 500));

    // The next program takes the name over and is handed the later starts.
    program_ = std::make_unique<RunningProgram>();
    server_ = std::make_unique<HandOverServer>(name, takeHandedFiles);
    QVERIFY(server_->listening());
    const QString a = design(QStringLiteral("a.qrw"), QStringLiteral("a"));
    QCOMPARE(start({a}), 0);
    QCOMPARE(program_->openDesigns().size(), 1);
    QCOMPARE(program_->openDesigns().front()->Text1->text(), QStringLiteral("a"));

    // While it runs, no second one takes the name from it.
    HandOverServer second(name, [](const QStringList &) { QFAIL("the second server was handed files"); });
    QVERIFY(!second.listening());
}

void TestHandOver::theNameIsTheUsersAlone_data()
{
    QTest::addColumn<QString>("runtime"); // the runtime folder's mode, or "" when none is set
    QTest::addColumn<QString>("fallback"); // what the temporary folder holds: a folder's mode, "link", "other"
    QTest::addColumn<QString>("where"); // "run", "tmp" or "" when no name may be had
    QTest::newRow("private runtime folder") << "700" << "" << "run";
    QTest::newRow("open runtime folder") << "755" << "" << "tmp";
    QTest::newRow("no runtime folder") << "" << "" << "tmp";
    QTest::newRow("own folder made before") << "" << "700" << "tmp";
    QTest::newRow("open folder made before") << "" << "777" << "";
    QTest::newRow("folder that is a link") << "" << "link" << "";
    QTest::newRow("another user's folder") << "" << "other" << "";
}

void TestHandOver::theNameIsTheUsersAlone()
{
    QFETCH(QString, runtime);
    QFETCH(QString, fallback);
    QFETCH(QString, where);
    const QString run = dir_->filePath(QStringLiteral("runtime"));
    const QString tmp = dir_->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    if (!runtime.isEmpty()) {
        QVERIFY(QDir().mkpath(run));
        QCOMPARE(::chmod(QFile::encodeName(run).constData(), mode_t(runtime.toUInt(nullptr, 8))), 0);
    }
    const QString own = tmp + QStringLiteral("/quobrint-") + QString::number(::getuid());
    const QByteArray ownBytes = QFile::encodeName(own);
    if (fallback == QLatin1String("link")) {
        const QString target = dir_->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(target));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0700), 0);
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), ownBytes.constData()), 0);
    } else if (fallback == QLatin1String("other")) {
        if (::getuid() != 0)
            QSKIP("only root can give a folder to another user");
        QCOMPARE(::mkdir(ownBytes.constData(), 0700), 0);
        QCOMPARE(::chown(ownBytes.constData(), 65534, 65534), 0);
    } else if (!fallback.isEmpty()) {
        QCOMPARE(::mkdir(ownBytes.constData(), 0700), 0);
        QCOMPARE(::chmod(ownBytes.constData(), mode_t(fallback.toUInt(nullptr, 8))), 0);
    }

    NameSetting setting(runtime.isEmpty() ? QByteArray() : QFile::encodeName(run), QFile::encodeName(tmp),
                        QByteArrayLiteral(":7"));
    const QString name = handOverSocketName();
    if (where.isEmpty()) {
        QCOMPARE(name, QString());
        // Nobody listens where nothing is named: this start runs alone.
        QVERIFY(!handToRunningProgram(name, {QStringLiteral("a.qrw")}));
        return;
    }
    const QString folder = where == QLatin1String("run") ? run + QStringLiteral("/quobrint") : own;
    QCOMPARE(QFileInfo(name).absolutePath(), folder);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    QCOMPARE(st.st_uid, ::getuid());

    // Another display is another program.
    NameSetting other(runtime.isEmpty() ? QByteArray() : QFile::encodeName(run), QFile::encodeName(tmp),
                      QByteArrayLiteral(":8"));
    QVERIFY(!handOverSocketName().isEmpty());
    QVERIFY(handOverSocketName() != name);
}

QTEST_MAIN(TestHandOver)
#include "test_handover.moc"
