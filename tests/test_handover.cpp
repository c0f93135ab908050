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

#ifdef Q_OS_WIN
#include <aclapi.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "ui/app/HandOver.h"
#include "ui/app/Main.h"
#include "ui/app/MainForm.h"
#include "ui/design/FOOK.h"
#include "ui/platform/HandOverName.h"
#include "ui/recovery/Recovery.h"
#include "ui/recovery/RecoveryCopies.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "ui/design/RecentFiles.h"
#include "ui/platform/MessageBox.h"
#include "core/files/LockedFolder.h"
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
    void startsInTheSameInstantEndAsOne_data();
    void startsInTheSameInstantEndAsOne();
    void aStartDuringTheRecoveryQuestionWaitsForIt();
    void theNameIsTheUsersAlone_data();
    void theNameIsTheUsersAlone();

private:
    // Starts the built program with the arguments, as a file manager does,
    // and lets this program's event loop answer it: its exit code, or -1
    // when it is still running after the patience (then it is ended).
    int start(const QStringList &arguments, int patience = 30000);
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
    // nothing of ours. On Windows the state folder is part of the socket's
    // name and stays this process's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_->filePath(run + QStringLiteral("-config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir_->filePath(run + QStringLiteral("-state")));
    env.insert(QStringLiteral("APPDATA"), dir_->filePath(run + QStringLiteral("-config")));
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
    QStringList otherPaths{dir_->filePath(QStringLiteral("run/../a.qrw"))};
#ifdef Q_OS_WIN
    // Windows writes either separator and tells no case apart.
    otherPaths << QDir::toNativeSeparators(a) << a.toUpper() << QDir::toNativeSeparators(a.toLower());
#endif
    for (const QString &other : otherPaths) {
        QCOMPARE(start({b}), 0);
        QCOMPARE(program_->currentChild(), program_->openDesigns().at(1)->subWindow());
        QCOMPARE(start({other}), 0);
        QVERIFY2(names() == (QStringList{u("0 ﾏｰﾁ ﾌﾞﾗｳﾝ"), u("1 ﾛｲﾔﾙ ｺｰﾁﾏﾝ")}), qPrintable(other + ": " + names().join(", ")));
        QVERIFY2(program_->currentChild() == program_->openDesigns().at(0)->subWindow(), qPrintable(other));
    }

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
    program_ = std::make_unique<RunningProgram>();
    const QString name = handOverSocketName();
    QVERIFY(!name.isEmpty());
    // A program killed where it stood leaves its socket behind (on Linux;
    // Windows takes the pipe with the program).
    QProcess killed;
    killed.setProcessEnvironment(environment(QStringLiteral("killed")));
    killed.start(QStringLiteral(QUOBRINT_BIN), {});
    QVERIFY(killed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(handToRunningProgram(name, {}, 500), 30000);
    killed.kill();
    QVERIFY(killed.waitForFinished());
#ifndef Q_OS_WIN
    QVERIFY(QFileInfo::exists(name));
#endif
    QVERIFY(!handToRunningProgram(name, {}, 500));

    // The next program takes the name over and is handed the later starts.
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

void TestHandOver::startsInTheSameInstantEndAsOne_data()
{
    QTest::addColumn<int>("starts");
    QTest::newRow("two") << 2;
    QTest::newRow("five") << 5;
}

void TestHandOver::startsInTheSameInstantEndAsOne()
{
    QFETCH(int, starts);
    // No program runs yet; a file manager starts one process per file, all
    // at once, with the same settings (which list what they opened).
    const TempConfig config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QStringList files;
    // Ended however the check ends; what each said is shown when it failed.
    struct Ended {
        void operator()(QProcess *p) const
        {
            p->kill();
            p->waitForFinished();
            if (QTest::currentTestFailed())
                qWarning("%s: %s", qPrintable(p->arguments().join(' ')), p->readAll().constData());
            delete p;
        }
    };
    std::vector<std::unique_ptr<QProcess, Ended>> processes;
    for (int i = 0; i < starts; ++i)
        files << design(QStringLiteral("f%1.qrw").arg(i), QStringLiteral("f%1").arg(i));
    for (const QString &file : files) {
        processes.emplace_back(new QProcess);
        processes.back()->setProcessEnvironment(env);
        processes.back()->setProcessChannelMode(QProcess::MergedChannels);
        processes.back()->start(QStringLiteral(QUOBRINT_BIN), {file});
    }
    const auto running = [&] {
        int count = 0;
        for (auto &p : processes)
            count += p->state() != QProcess::NotRunning;
        return count;
    };
    for (auto &p : processes)
        QVERIFY(p->waitForStarted());
    // One stays, the program; every other start handed its file and went.
    QTRY_VERIFY_WITH_TIMEOUT(running() <= 1, 60000);
    QCOMPARE(running(), 1);
    for (auto &p : processes)
        if (p->state() == QProcess::NotRunning)
            QCOMPARE(p->exitCode(), 0);
    // The one program opened every file (each open is listed at once).
    const auto sorted = [](QStringList list) {
        for (QString &path : list)
            path = QFileInfo(path).canonicalFilePath();
        list.sort();
        return list;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sorted(recentFiles()), sorted(files), 30000);
}

void TestHandOver::aStartDuringTheRecoveryQuestionWaitsForIt()
{
    program_ = std::make_unique<RunningProgram>();
    // A program that is gone left a design unsaved: the next start asks.
    {
        LockedFolder gone = makeLockedFolder(recoveryKeeper()->rootFolder());
        RecoveryCopy copy;
        copy.slot = 0;
        copy.design.name = u("ｸﾞﾘｰﾝ ﾊｲﾗﾝﾀﾞｰ");
        QVERIFY(writeRecoveryCopy(gone.folder(), copy));
        gone.release();
    }
    // Listening from before start-up, as the program does, and handing
    // nothing on until start-up is over.
    server_ = std::make_unique<HandOverServer>(handOverSocketName());
    QVERIFY(server_->listening());
    const QString a = design(QStringLiteral("a.qrw"), u("ﾏｰﾁ ﾌﾞﾗｳﾝ"));
    int handed = -9;
    int openWhileAsked = -1;
    setQuestionHook([&](const QString &, const QStringList &buttons, int, const QString &) {
        // While the question waits for the user, a file is opened from the
        // file manager: handed over at once, opened once it is answered.
        handed = start({a});
        openWhileAsked = int(program_->openDesigns().size());
        return int(buttons.indexOf(u("復元")));
    });
    program_->restart();
    QCOMPARE(handed, 0);
    QCOMPARE(openWhileAsked, 1);
    server_->deliverTo(takeHandedFiles);
    // The copy restored as ever, beside the untouched first window, which
    // the handed file takes.
    QStringList names;
    for (FOOK *f : program_->openDesigns())
        names << f->lblCOUNT->text() + QLatin1Char(' ') + f->Text1->text() + (f->isChanged() ? " *" : "");
    QCOMPARE(names, (QStringList{u("0 ﾏｰﾁ ﾌﾞﾗｳﾝ"), u("1 ｸﾞﾘｰﾝ ﾊｲﾗﾝﾀﾞｰ *")}));
    QCOMPARE(program_->openDesigns().front()->lblFILENAME->text(), a);
}

#ifdef Q_OS_WIN
void TestHandOver::theNameIsTheUsersAlone_data()
{
    QTest::addColumn<QString>("stateFolder");
    QTest::newRow("the state folder as it is") << QString();
    QTest::newRow("another case of it") << "upper";
}

void TestHandOver::theNameIsTheUsersAlone()
{
    QFETCH(QString, stateFolder);
    const TempConfig config;
    const QString name = handOverSocketName();
    wchar_t user[257] = {};
    DWORD size = DWORD(sizeof user / sizeof user[0]);
    QVERIFY(GetUserNameW(user, &size));
    DWORD session = 0;
    QVERIFY(ProcessIdToSessionId(GetCurrentProcessId(), &session));
    QVERIFY2(name.startsWith(QStringLiteral("quobrint-%1-%2-").arg(QString::fromWCharArray(user)).arg(session)),
             qPrintable(name));
    // The same folder by another case is the same program; another folder
    // is another.
    if (stateFolder == QLatin1String("upper")) {
        const QByteArray saved = qgetenv("LOCALAPPDATA");
        qputenv("LOCALAPPDATA", saved.toUpper());
        const QString upper = handOverSocketName();
        qputenv("LOCALAPPDATA", saved);
        QCOMPARE(upper, name);
        return;
    }
    {
        const TempConfig other;
        QVERIFY(handOverSocketName() != name);
    }

    // The pipe admits this user alone: its access list names nobody else.
    HandOverServer server(name, [](const QStringList &) {});
    QVERIFY(server.listening());
    const std::wstring pipe = (QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
    HANDLE h = CreateFileW(pipe.c_str(), READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY2(h != INVALID_HANDLE_VALUE, qPrintable(QString::number(GetLastError())));
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    const DWORD got = GetSecurityInfo(h, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                      nullptr, &sd);
    CloseHandle(h);
    QCOMPARE(got, DWORD(ERROR_SUCCESS));
    QVERIFY(dacl);
    HANDLE token = nullptr;
    QVERIFY(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    QByteArray tokenUser(256, 0);
    DWORD length = 0;
    const bool known = GetTokenInformation(token, TokenUser, tokenUser.data(), DWORD(tokenUser.size()), &length);
    CloseHandle(token);
    QVERIFY(known);
    const PSID me = reinterpret_cast<TOKEN_USER *>(tokenUser.data())->User.Sid;
    QStringList others;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        QVERIFY(GetAce(dacl, i, &ace));
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && !EqualSid(&allowed->SidStart, me))
            others << QString::number(i);
    }
    const DWORD entries = dacl->AceCount;
    LocalFree(sd);
    QCOMPARE(others, QStringList());
    QVERIFY(entries >= 1);
}
#else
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

#endif

QTEST_MAIN(TestHandOver)
#include "test_handover.moc"
