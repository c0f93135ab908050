// Recovery after a crash, through the real windows: a design with unsaved
// work is copied within a second of a change (by a timer, a burst once),
// saving or closing without saving removes its copy, and the next start of
// a program whose predecessor is gone offers the copies back: restored as
// changed windows (deleted steps still there to bring back), discarded, or
// kept for later, each with the file it saves to shown. The copies of a
// program still running (a real second process) are left alone; a copy that
// cannot be written is told once, until one is written again.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/ActiveDesign.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/recovery/Recovery.h"
#include "ui/recovery/RecoveryCopies.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "core/files/FileFailure.h"
#include "ui/platform/ListBox.h"
#include "core/files/LockedFolder.h"
#include "core/files/PrivateFolder.h"
#include "core/files/StateFolder.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});
const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});

const QString kOffer = u("前回、保存されていないﾃﾞｻﾞｲﾝが残っています。復元しますか?\n");

// The offer of the designs left, each given as its name and, for one with
// a file, the line that names the file.
QString offered(const QStringList &names, const QString &more = QString())
{
    QString text = kOffer;
    for (const QString &name : names)
        text += u("\n・") + name;
    return u("question|") + text + more + u("|復元/破棄/後で|48|Quobrint");
}
QString onFile(const QString &path) { return u("\n　　") + path; }

// What the main window says when copies cannot be kept.
QString notKept(const QString &folder, const QString &reason)
{
    return u("message|復元用のｺﾋﾟｰを保存できません。ﾌﾟﾛｸﾞﾗﾑが異常終了すると、保存していない変更は失われます。\n\n")
           + folder + u("\n") + reason + u("|48|Quobrint");
}

// A folder of copies by its path, as a test reaches it.
PrivateFolder at(const QString &folder) { return openPrivateFolders(folder, {}); }

// The events queued so far, the program's own zero timers among them, handled.
void handleQueuedEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

RecoveryKeeper &keeper()
{
    RecoveryKeeper *k = recoveryKeeper();
    Q_ASSERT(k);
    return *k;
}

QString copyIn(const QString &folder, int slot) { return folder + QStringLiteral("/%1.qrw").arg(slot); }
QString liveCopy(int slot) { return copyIn(keeper().folder(), slot); }

// The bytes saving the window's design writes: what its copy must hold.
QByteArray savedBytes(const FOOK *window) { return savedDesignBytes(windowDesign(*window)); }

QStringList runFolders(const QString &root)
{
    return QDir(root).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Typed at the end of the name box; a character beyond ASCII arrives as a
// keyboard layout or input method gives it, as a key's text.
void typeInto(FOOK *f, const QString &text)
{
    f->Text1->setFocus();
    f->Text1->setCursorPosition(f->Text1->text().size());
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(f->Text1, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, f->Text1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theStateFolderFollowsTheXdgRule_data();
    void theStateFolderFollowsTheXdgRule();
    void aChangeIsCopiedWithinASecond();
    void everyChangeIsCopied_data();
    void everyChangeIsCopied();
    void aBurstIsWrittenOnce();
    void aDragPutsTheCopyOff();
    void savingOrClosingRemovesTheCopy_data();
    void savingOrClosingRemovesTheCopy();
    void endingTheProgram_data();
    void endingTheProgram();
    void theNextStartOffersWhatWasLeft_data();
    void theNextStartOffersWhatWasLeft();
    void onlyTheFreeSlotsAreFilled();
    void aRunningProgramsCopiesAreLeftAlone();
    void foldersWithNothingToRestoreGoUnasked();
    void deletedStepsCanBeBroughtBack_data();
    void deletedStepsCanBeBroughtBack();
    void aCopyThatCannotBeWrittenIsToldOnce_data();
    void aCopyThatCannotBeWrittenIsToldOnce();
    void noFolderForCopiesIsToldOnce();

private:
    FOOK *design(int slot) const { return DESIGNFORM[std::size_t(slot)]; }
    // Windows names its folders as words are written.
#ifdef Q_OS_WIN
    QString root() const { return program_->statePath() + QStringLiteral("/Quobrint/recovery"); }
#else
    QString root() const { return program_->statePath() + QStringLiteral("/quobrint/recovery"); }
#endif
    // A folder as a killed program leaves it: its lock file, no lock held.
    QString abandonedFolder() const;
    // The live copies, as a program killed now would leave them.
    QString leaveAsKilled() const;
    // A window in slot 1 opened from a black design file, a hackle drawn on it.
    FOOK *openedAndDrawn();

    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<QString> dialogAnswer_;
};

void TestRecovery::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    dialogAnswer_.reset();
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &) { return dialogAnswer_; });
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
    QVERIFY(!keeper().folder().isEmpty());
}

void TestRecovery::cleanup()
{
    setFileFaultHook(nullptr);
    program_.reset();
    dir_.reset();
}

QString TestRecovery::abandonedFolder() const
{
    LockedFolder folder = makeLockedFolder(keeper().rootFolder());
    const QString path = folder.path();
    folder.release();
    return path;
}

QString TestRecovery::leaveAsKilled() const
{
    keeper().writeNow();
    const QString folder = abandonedFolder();
    const QDir live(keeper().folder());
    for (const QString &name : live.entryList({QStringLiteral("*.qrw"), QStringLiteral("*.json")}, QDir::Files))
        QFile::copy(live.filePath(name), folder + QLatin1Char('/') + name);
    return folder;
}

FOOK *TestRecovery::openedAndDrawn()
{
    const QString path = writeDesignFile(dir_->filePath(QStringLiteral("fly.qrw")), u("ゴールドリブ"), {kBody, kTail},
                                         1);
    if (path.isEmpty() || !openDesignFile(path))
        return nullptr;
    FOOK *f = design(1);
    dragHackle(f);
    return f;
}

void TestRecovery::theStateFolderFollowsTheXdgRule_data()
{
    QTest::addColumn<QByteArray>("setting"); // null: not set
    QTest::addColumn<QString>("expected");   // relative to the home folder when it does not start with "/"
#ifdef Q_OS_WIN
    // %LOCALAPPDATA% as the environment gives it, else the system's known
    // folder (which the toolkit names too); "known" stands for that.
    QTest::newRow("set") << QByteArray("C:\\srv\\state") << "C:/srv/state";
    QTest::newRow("set with a slash at its end") << QByteArray("C:/srv/state/") << "C:/srv/state";
    QTest::newRow("relative, so not valid") << QByteArray("state") << "known";
#else
    QTest::newRow("set") << QByteArray("/srv/state") << "/srv/state";
    QTest::newRow("set with a slash at its end") << QByteArray("/srv/state/") << "/srv/state";
    QTest::newRow("not set") << QByteArray() << ".local/state";
    QTest::newRow("empty") << QByteArray("") << ".local/state";
    QTest::newRow("relative, so not valid") << QByteArray("state") << ".local/state";
#endif
}

void TestRecovery::theStateFolderFollowsTheXdgRule()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, expected);
#ifdef Q_OS_WIN
    const QByteArray local = qgetenv("LOCALAPPDATA");
    qputenv("LOCALAPPDATA", setting);
    const QString found = stateHome();
    qputenv("LOCALAPPDATA", local);
    QCOMPARE(found, expected == "known" ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                        : expected);
    // The running program's folder is one of its own below the state folder.
    const QFileInfo live(keeper().folder());
    QCOMPARE(live.absolutePath(), root());
    QVERIFY(live.isDir());
    QVERIFY2(live.fileName().startsWith(QStringLiteral("run-%1-").arg(QCoreApplication::applicationPid())),
             qPrintable(live.fileName()));
#else
    const QByteArray home = qgetenv("HOME"), state = qgetenv("XDG_STATE_HOME");
    qputenv("HOME", dir_->path().toLocal8Bit());
    if (setting.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", setting);
    const QString found = stateHome();
    qputenv("HOME", home);
    qputenv("XDG_STATE_HOME", state);
    QCOMPARE(found, expected.startsWith('/') ? expected : dir_->filePath(expected));

    // The running program's folder is one of its own below the state folder,
    // it and the folders above it up to the state folder for this user alone.
    const QFileInfo live(keeper().folder());
    QCOMPARE(live.absolutePath(), root());
    QVERIFY2(live.fileName().startsWith(QStringLiteral("run-%1-").arg(QCoreApplication::applicationPid())),
             qPrintable(live.fileName()));
    for (const QString &folder : {live.filePath(), root(), program_->statePath() + QStringLiteral("/quobrint")}) {
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QVERIFY2(S_ISDIR(st.st_mode), qPrintable(folder));
        QCOMPARE(st.st_mode & 07777, 0700u);
        QCOMPARE(st.st_uid, ::geteuid());
    }
#endif
}

void TestRecovery::aChangeIsCopiedWithinASecond()
{
    FOOK *f = design(0);
    dragHackle(f);
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    // Not written while the user draws: the timer writes it.
    QVERIFY(!QFile::exists(liveCopy(0)));
    QVERIFY(keeper().timer().isActive());
    QCOMPARE(keeper().timer().interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(liveCopy(0)), 3000);
    QCOMPARE(readAll(liveCopy(0)), savedBytes(f));
    QVERIFY(keeper().isKept(0));
    // A copy is a design file of its own: it opens like any.
    DesignData d;
    QVERIFY(readDesignFile(liveCopy(0), d));
    QCOMPARE(d.name, u("無題:0"));
    QCOMPARE(d.steps.size(), std::size_t(1));
}

void TestRecovery::everyChangeIsCopied_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a hackle drawn") << "draw" << true;
    QTest::newRow("the name typed") << "type" << true;
    QTest::newRow("the black background chosen") << "black" << true;
    QTest::newRow("drawn, then the step switched off") << "draw write toggle" << true;
    QTest::newRow("opened and drawn on") << "open draw" << true;
    QTest::newRow("a name no design file holds") << "type-n" << true;
    QTest::newRow("nothing changed") << "" << false;
    QTest::newRow("the white background clicked again") << "white" << false;
    QTest::newRow("opened and left as it is") << "open" << false;
}

void TestRecovery::everyChangeIsCopied()
{
    QFETCH(QString, action);
    QFETCH(bool, copied);
    FOOK *f = design(0);
    for (const QString &a : action.split(' ', Qt::SkipEmptyParts)) {
        if (a == QLatin1String("draw")) {
            dragHackle(f);
        } else if (a == QLatin1String("type")) {
            typeInto(f, QStringLiteral("x"));
        } else if (a == QLatin1String("type-n")) {
            typeInto(f, u("ñ"));
            QVERIFY(savedBytes(f).isEmpty()); // saving refuses such a name
        } else if (a == QLatin1String("black") || a == QLatin1String("white")) {
            QTest::mouseClick(f->Option1[a == QLatin1String("black") ? 1 : 0], Qt::LeftButton);
        } else if (a == QLatin1String("write")) {
            keeper().writeDue();
            QVERIFY(QFile::exists(liveCopy(f->slot())));
        } else if (a == QLatin1String("toggle")) {
            doubleClickStep(f, 0);
            QCOMPARE(stepListItems(f).value(0), u("DELETE"));
        } else if (a == QLatin1String("open")) {
            const QString path = writeDesignFile(dir_->filePath(QStringLiteral("fly.qrw")), u("ゴールドリブ"), {kBody},
                                                 1);
            QVERIFY(openDesignFile(path));
            f = design(1);
        } else {
            QFAIL(qPrintable(a));
        }
    }
    QCOMPARE(keeper().timer().isActive(), copied);
    keeper().writeDue(); // what the timer runs when it runs out
    QCOMPARE(QFile::exists(liveCopy(f->slot())), copied);
    if (!copied)
        return;
    // The copy holds the design as the window shows it, and what the window
    // knows besides: its file, and a name its design file cannot hold.
    const std::vector<RecoveryCopy> copies = readRecoveryCopies(at(keeper().folder()));
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].slot, f->slot());
    QCOMPARE(copies[0].path, f->lblFILENAME->text());
    QCOMPARE(copies[0].design.name, f->Text1->text());
    if (action == QLatin1String("type-n")) {
        DesignData unnamed = windowDesign(*f);
        unnamed.name.clear();
        unnamed.nameBytes.reset();
        QCOMPARE(readAll(liveCopy(f->slot())), savedDesignBytes(unnamed));
    } else if (action.endsWith(QLatin1String("toggle"))) {
        // Saving leaves the deleted step out; its copy keeps it.
        QCOMPARE(copies[0].design.steps.size(), std::size_t(1));
        QCOMPARE(copies[0].design.steps[0].KIND, int16_t(StepKinds::Deleted));
        QCOMPARE(savedBytes(f).size(), readAll(liveCopy(f->slot())).size() - 22);
    } else {
        QCOMPARE(readAll(liveCopy(f->slot())), savedBytes(f));
    }
}

void TestRecovery::aBurstIsWrittenOnce()
{
    FOOK *f = design(0);
    int creates = 0;
    setFileFaultHook([&creates](FileStep s) {
        creates += s == FileStep::Create;
        return 0;
    });
    dragHackle(f);
    const int first = keeper().timer().remainingTime();
    QTest::qWait(150);
    for (int i = 0; i < 5; ++i) {
        dragHackle(f);
        typeInto(f, QStringLiteral("x"));
    }
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    QCOMPARE(creates, 0);
    // Later changes do not put the copy off: a steady stream of them is
    // still written once a second. (Unless the machine stalled so long that
    // the timer already ran.)
    if (!QFile::exists(liveCopy(0)))
        QVERIFY2(keeper().timer().remainingTime() <= first - 100,
                 qPrintable(QStringLiteral("%1 then %2").arg(first).arg(keeper().timer().remainingTime())));
    keeper().writeDue();
    // The design file and the window's file, once each.
    QCOMPARE(creates, 2);
    QCOMPARE(readAll(liveCopy(0)), savedBytes(f));
    QCOMPARE(int(STEPTABLE.count(0)), 6);

    // The next change: the window's file has not changed and is not written again.
    dragHackle(f);
    QVERIFY(keeper().timer().isActive());
    keeper().writeDue();
    QCOMPARE(creates, 3);
    QCOMPARE(readAll(liveCopy(0)), savedBytes(f));
    // Nothing due, nothing written.
    keeper().writeDue();
    QCOMPARE(creates, 3);
}

void TestRecovery::aDragPutsTheCopyOff()
{
    FOOK *f = design(0);
    dragHackle(f);
    // The next hackle pressed on the board through the window system, which
    // knows the button is held.
    QWindow *top = f->window()->windowHandle();
    QVERIFY(top);
    const QPoint from = f->Picture1->mapTo(f->window(), QPoint(120, 80));
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(top, Qt::LeftButton, {}, from);
    QVERIFY(QGuiApplication::mouseButtons() & Qt::LeftButton);
    // The timer runs out in the middle of the drag: nothing is written yet.
    keeper().writeDue();
    QVERIFY(!QFile::exists(liveCopy(0)));
    QVERIFY(keeper().timer().isActive());
    QTest::mouseMove(top, to);
    // A button held for seconds (or a state that never clears) is waited
    // for no longer: the first hackle is written during the drag.
    const QByteArray first = savedBytes(f);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(liveCopy(0)), 8000);
    QCOMPARE(readAll(liveCopy(0)), first);
    QTest::mouseRelease(top, Qt::LeftButton, {}, to);
    QCOMPARE(int(STEPTABLE.count(0)), 2);
    // Within a second of the release, both hackles.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(liveCopy(0)), savedBytes(f), 3000);
}

void TestRecovery::savingOrClosingRemovesTheCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<bool>("removed");
    QTest::newRow("saved under a new name") << "ctrl+shift+s"
                                            << "" << false << true;
    QTest::newRow("saved to its file") << "open ctrl+s"
                                       << "" << false << true;
    QTest::newRow("closed without saving") << "ctrl+w" << u("保存しない") << false << true;
    QTest::newRow("closed and saved") << "ctrl+w" << u("保存") << false << true;
    QTest::newRow("closing cancelled") << "ctrl+w" << u("キャンセル") << false << false;
    QTest::newRow("a save that fails") << "ctrl+shift+s"
                                       << "" << true << false;
    QTest::newRow("a close whose save fails") << "ctrl+w" << u("保存") << true << false;
}

void TestRecovery::savingOrClosingRemovesTheCopy()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, failWrite);
    QFETCH(bool, removed);
    FOOK *f = how.startsWith(QLatin1String("open ")) ? openedAndDrawn() : design(0);
    QVERIFY(f);
    dragHackle(f);
    keeper().writeDue();
    const QString copy = liveCopy(f->slot());
    QVERIFY(QFile::exists(copy));

    dialogAnswer_ = dir_->filePath(QStringLiteral("saved.qrw"));
    program_->answers = QStringList{answer};
    if (failWrite)
        setFileFaultHook([](FileStep s) { return s == FileStep::Create ? EACCES : 0; });
    const QString key = how.section(' ', -1);
    const Qt::KeyboardModifiers mods = key == QLatin1String("ctrl+shift+s") ? Qt::ControlModifier | Qt::ShiftModifier
                                                                            : Qt::ControlModifier;
    QTest::keyClick(f->Text1, key.endsWith('w') ? Qt::Key_W : Qt::Key_S, mods);
    setFileFaultHook(nullptr);

    QCOMPARE(!QFile::exists(copy), removed);
    QCOMPARE(f->isChanged(), f->isLoaded() && !removed);
    // A copy once removed is not written again by a timer still running.
    keeper().writeDue();
    QCOMPARE(!QFile::exists(copy), removed);
    QVERIFY(QDir(keeper().folder()).exists());
}

void TestRecovery::endingTheProgram_data()
{
    QTest::addColumn<bool>("sessionEnds");
    QTest::addColumn<int>("signal"); // the system's request to stop, or 0
    QTest::newRow("each design asked about") << false << 0;
    QTest::newRow("the desktop session ends, asking nothing") << true << 0;
#ifndef Q_OS_WIN
    // Ends as the session's end: the main window's place stored, the copies kept.
    // (Windows has no such signals: raised there, they end the process at once.)
    QTest::newRow("SIGTERM") << true << int(SIGTERM);
    QTest::newRow("SIGHUP") << true << int(SIGHUP);
    QTest::newRow("SIGINT") << true << int(SIGINT);
#endif
}

void TestRecovery::endingTheProgram()
{
    QFETCH(bool, sessionEnds);
    QFETCH(int, signal);
    FOOK *f = design(0);
    dragHackle(f);
    keeper().writeDue();
    // The last change waits for its timer as the program ends.
    dragHackle(f);
    const QByteArray latest = savedBytes(f);
    const QString folder = keeper().folder();
    program_->answers = QStringList{u("保存しない")};
    QFile::remove(program_->settingsPath());
    if (signal != 0) {
        QCOMPARE(program_->runUntilEnd([signal] { std::raise(signal); }), 0);
    } else {
        if (sessionEnds)
            program_->form()->commitData();
        QCOMPARE(program_->closeMainWindow(), 0);
    }
    // Asked about the changed design only when the end is the user's.
    QCOMPARE(program_->said.size(), sessionEnds ? 0 : 1);
    QVERIFY(sessionEnds || program_->said[0].startsWith(u("question|「無題:0」への変更を保存しますか?")));
    QVERIFY(readAll(program_->settingsPath()).contains("[MainFormSize]"));
    program_->said.clear();
    program_->answers = QStringList{u("後で")};
    program_->restart();

    // Ending normally takes this run's folder with it; a session that ended
    // unasked leaves the copies, up to the last change, for this start.
    QCOMPARE(QDir(folder).exists(), sessionEnds);
    if (!sessionEnds) {
        QVERIFY(program_->said.isEmpty());
        QCOMPARE(runFolders(root()), QStringList{QFileInfo(keeper().folder()).fileName()});
        return;
    }
    QCOMPARE(program_->said, QStringList{offered({u("無題:0")})});
    QCOMPARE(readAll(copyIn(folder, 0)), latest); // answered Later: asked, and still there
}

void TestRecovery::theNextStartOffersWhatWasLeft_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored") << u("復元");
    QTest::newRow("discarded") << u("破棄");
    QTest::newRow("later") << u("後で");
}

void TestRecovery::theNextStartOffersWhatWasLeft()
{
    QFETCH(QString, answer);
    // Slot 1 opened from its file and drawn on; slot 2 new, drawn on and
    // given a name its design file cannot hold; slot 0 left as it was.
    FOOK *opened = openedAndDrawn();
    QVERIFY(opened);
    program_->form()->NEW_W->trigger();
    FOOK *fresh = design(2);
    dragHackle(fresh);
    typeInto(fresh, u("ñ"));
    const QString file = opened->lblFILENAME->text();
    const QByteArray openedBytes = savedBytes(opened);
    const DesignData freshDesign = windowDesign(*fresh);
    const QString left = leaveAsKilled();
    // A save of the killed program's own that was cut short.
    writeAll(left + QStringLiteral("/.qbAb12Cd"), "half a copy");

    program_->said.clear();
    program_->answers = QStringList{answer};
    program_->restart();

    QCOMPARE(program_->said, QStringList{offered({u("ゴールドリブ") + onFile(file), u("無題:2ñ")})});
    QVERIFY(!QFile::exists(left + QStringLiteral("/.qbAb12Cd")));
    const QList<FOOK *> open = program_->openDesigns();
    if (answer == u("後で")) {
        QCOMPARE(open.size(), 1);
        QCOMPARE(readRecoveryCopies(at(left)).size(), std::size_t(2));
        program_->said.clear();
        program_->restart();
        QCOMPARE(program_->said.size(), 1); // asked again, and answered Later again
        return;
    }
    QVERIFY(!QDir(left).exists());
    if (answer == u("破棄")) {
        QCOMPARE(open.size(), 1);
        program_->said.clear();
        program_->restart();
        QVERIFY(program_->said.isEmpty());
        return;
    }

    // After the start's own first window, each in a window of its own, in
    // the order of their old slots, changed and not yet saved.
    QCOMPARE(open.size(), 3);
    FOOK *one = design(1), *two = design(2);
    QCOMPARE(design(0)->Text1->text(), u("無題:0"));
    QCOMPARE(one->Text1->text(), u("ゴールドリブ"));
    QCOMPARE(one->subWindow()->windowTitle(), u("ゴールドリブ"));
    QVERIFY(one->Option1[1]->isChecked());
    QCOMPARE(one->lblFILENAME->text(), file);
    QCOMPARE(savedBytes(one), openedBytes);
    QCOMPARE(stepListItems(one), (QStringList{u("Body"), u("Tail"), u("Haccle")}));
    QCOMPARE(two->Text1->text(), freshDesign.name);
    QVERIFY(two->Option1[0]->isChecked());
    QVERIFY(two->lblFILENAME->text().isEmpty());
    QCOMPARE(int(STEPTABLE.count(2)), int(freshDesign.steps.size()));
    QCOMPARE(stepListItems(two), QStringList{u("Haccle")});
    QVERIFY(one->isChanged() && two->isChanged());
    QCOMPARE(program_->currentChild(), two->subWindow());
    // Their copies are this run's now.
    QVERIFY(keeper().isKept(1) && keeper().isKept(2));
    QCOMPARE(readAll(liveCopy(1)), openedBytes);

    // The restored design saves where it came from, without a dialog, and
    // its copy goes.
    dialogAnswer_.reset();
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
    program_->form()->mdiArea()->setActiveSubWindow(one->subWindow());
    QTest::keyClick(one->Text1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(readAll(file), openedBytes);
    QVERIFY(!one->isChanged());
    QVERIFY(!QFile::exists(liveCopy(1)));
    QVERIFY(QFile::exists(liveCopy(2)));
}

void TestRecovery::onlyTheFreeSlotsAreFilled()
{
    // Two programs killed, with seven and five designs left.
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("fly %1").arg(i);
    const QString first = abandonedFolder(), second = abandonedFolder();
    for (int i = 0; i < 12; ++i) {
        RecoveryCopy copy;
        copy.slot = i < 7 ? i : i - 7;
        copy.design.name = names[i];
        copy.design.steps = {kTail};
        QVERIFY(writeRecoveryCopy(at(i < 7 ? first : second), copy));
    }
    // Offered folder by folder, in the order of their names.
    if (second < first)
        names = names.mid(7) + names.mid(0, 7);
    program_->said.clear();
    program_->answers = QStringList{u("復元")};
    program_->restart();

    const QString more = u("\nほか 2 個\n\n開けるﾃﾞｻﾞｲﾝｳｨﾝﾄﾞｳは 9 個です。残りの 3 個は次回の起動時に復元できます。");
    QCOMPARE(program_->said, QStringList{offered(names.mid(0, 10), more)});
    const QList<FOOK *> open = program_->openDesigns();
    QCOMPARE(open.size(), 10);
    for (int slot = 1; slot < 10; ++slot)
        QCOMPARE(design(slot)->Text1->text(), names[slot - 1]);

    // The three left wait for the next start; discarded there, nothing is left.
    program_->said.clear();
    program_->answers = QStringList{u("破棄")};
    program_->restart();
    QCOMPARE(program_->said, QStringList{offered(names.mid(9))});
    QCOMPARE(runFolders(root()), QStringList{QFileInfo(keeper().folder()).fileName()});
}

void TestRecovery::aRunningProgramsCopiesAreLeftAlone()
{
#ifndef QUOBRINT_BIN
    QSKIP("the program is not built");
#else
    // The real program, started beside this one with the same state folder.
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), program_->statePath());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_->filePath(QStringLiteral("other")));
    // A runtime folder of its own: it hands itself to no program already running.
    QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    other.setProcessEnvironment(env);
    other.start(QStringLiteral(QUOBRINT_BIN), {});
    QVERIFY(other.waitForStarted());
    const QString prefix = QStringLiteral("run-%1-").arg(other.processId());
    const auto otherFolder = [&] {
        for (const QString &name : runFolders(root()))
            if (name.startsWith(prefix))
                return root() + QLatin1Char('/') + name;
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!otherFolder().isEmpty(), 30000);
    const QString folder = otherFolder();
    RecoveryCopy copy;
    copy.slot = 0;
    copy.design.name = u("もう一つのﾌﾟﾛｸﾞﾗﾑ");
    copy.design.steps = {kBody};
    QVERIFY(writeRecoveryCopy(at(folder), copy));

    // While it runs, its copies are not this program's to offer or remove.
    program_->said.clear();
    program_->answers = QStringList{u("破棄")};
    program_->restart();
    QVERIFY2(program_->said.isEmpty(), qPrintable(program_->said.join('\n')));
    QVERIFY(QFile::exists(copyIn(folder, 0)));
    QCOMPARE(program_->openDesigns().size(), 1);

    // Killed, it leaves them to the next start.
    other.kill();
    QVERIFY(other.waitForFinished());
    program_->said.clear();
    program_->answers = QStringList{u("破棄")};
    program_->restart();
    QCOMPARE(program_->said, QStringList{offered({copy.design.name})});
    QVERIFY(!QDir(folder).exists());
#endif
}

void TestRecovery::foldersWithNothingToRestoreGoUnasked()
{
    // Killed with nothing unsaved; killed before it took its lock; killed
    // with only a copy that is no design file and a half-written one.
    const QString empty = abandonedFolder();
    const QString unlocked = root() + QStringLiteral("/run-1-abcdef");
    QVERIFY(keeper().rootFolder().makeChild(QStringLiteral("run-1-abcdef")).isOpen()); // as the program makes it
    const QString damaged = abandonedFolder();
    writeAll(damaged + QStringLiteral("/0.qrw"), "not a design");
    writeAll(damaged + QStringLiteral("/.qbXy12Zw"), "QRW10");
    const QString own = keeper().folder();

    program_->said.clear();
    program_->restart();
    QVERIFY(program_->said.isEmpty());
    for (const QString &folder : {empty, unlocked, damaged, own})
        QVERIFY2(!QDir(folder).exists(), qPrintable(folder));
    QCOMPARE(runFolders(root()).size(), 1);
}

void TestRecovery::deletedStepsCanBeBroughtBack_data()
{
    QTest::addColumn<QList<int>>("switchedOff"); // rows of the three hackles drawn
    QTest::newRow("the middle one") << QList<int>{1};
    QTest::newRow("the first and the last") << QList<int>{0, 2};
    QTest::newRow("every one") << QList<int>{0, 1, 2};
}

void TestRecovery::deletedStepsCanBeBroughtBack()
{
    QFETCH(QList<int>, switchedOff);
    FOOK *f = design(0);
    for (int i = 0; i < 3; ++i)
        dragHackle(f);
    const std::vector<STEPREC> drawn = windowDesign(*f).steps;
    for (int row : switchedOff)
        doubleClickStep(f, row);
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << (switchedOff.contains(row) ? u("DELETE") : u("Haccle"));
    QCOMPARE(stepListItems(f), shown);
    leaveAsKilled();

    program_->said.clear();
    program_->answers = QStringList{u("復元")};
    program_->restart();
    QCOMPARE(program_->said, QStringList{offered({u("無題:0")})});

    // Restored with the steps switched off still in its list, each brought
    // back by a double-click as before the end.
    FOOK *restored = design(1);
    QVERIFY(restored && restored->isLoaded());
    QCOMPARE(stepListItems(restored), shown);
    QCOMPARE(int(STEPTABLE.count(1)), 3);
    for (int row : switchedOff)
        doubleClickStep(restored, row);
    QCOMPARE(stepListItems(restored), (QStringList{u("Haccle"), u("Haccle"), u("Haccle")}));
    const std::vector<STEPREC> back = windowDesign(*restored).steps;
    QCOMPARE(back.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        QVERIFY2(std::memcmp(&back[i], &drawn[i], sizeof(STEPREC)) == 0, qPrintable(QString::number(i)));
}

void TestRecovery::aCopyThatCannotBeWrittenIsToldOnce_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::newRow("no space for the file") << int(FileStep::Create) << ENOSPC;
    QTest::newRow("a read-only disk") << int(FileStep::Create) << EROFS;
    QTest::newRow("no space while writing") << int(FileStep::Write) << ENOSPC;
    QTest::newRow("beyond the file-size limit") << int(FileStep::Write) << EFBIG;
    QTest::newRow("the disk fails to sync") << int(FileStep::Sync) << EIO;
    QTest::newRow("the rename refused") << int(FileStep::Rename) << EACCES;
}

void TestRecovery::aCopyThatCannotBeWrittenIsToldOnce()
{
    QFETCH(int, step);
    QFETCH(int, error);
    FOOK *f = design(0);
    const auto fail = [step, error](FileStep s) { return int(s) == step ? error : 0; };
    setFileFaultHook(fail);
    program_->said.clear();
    for (int i = 0; i < 3; ++i) {
        dragHackle(f);
        keeper().writeDue();
    }
    // Told once, in the main window, naming the folder and why.
    const QString told = notKept(keeper().folder(), failureFromErrno(error, true).lines());
    QTRY_COMPARE(program_->said, QStringList{told});
    handleQueuedEvents();
    QCOMPARE(program_->said, QStringList{told});
    QVERIFY(!QFile::exists(liveCopy(0)));
    QVERIFY(!keeper().isKept(0));
    QCOMPARE(QDir(keeper().folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lock")});
    QCOMPARE(int(STEPTABLE.count(0)), 3);

    // Once the disk takes it, the next change writes the whole design,
    // without a word.
    setFileFaultHook(nullptr);
    dragHackle(f);
    keeper().writeDue();
    QCOMPARE(readAll(liveCopy(0)), savedBytes(f));
    handleQueuedEvents();
    QCOMPARE(program_->said, QStringList{told});

    // A copy was kept since: the next failure is told again, once.
    setFileFaultHook(fail);
    for (int i = 0; i < 2; ++i) {
        dragHackle(f);
        keeper().writeDue();
    }
    QTRY_COMPARE(program_->said, (QStringList{told, told}));
    handleQueuedEvents();
    QCOMPARE(program_->said.size(), 2);
    QVERIFY(!keeper().isKept(0));
}

void TestRecovery::noFolderForCopiesIsToldOnce()
{
    // The state folder's place is taken by a file: no folder can be made.
    const QString blocked = dir_->filePath(QStringLiteral("state-file"));
    writeAll(blocked, "a file");
    const char *variable = stateHomeVariable();
    const QByteArray state = qgetenv(variable);
    qputenv(variable, blocked.toLocal8Bit());
    program_->said.clear();
    program_->restart();
    qputenv(variable, state);
    QVERIFY(keeper().folder().isEmpty());
    const QString told = notKept(blocked, failureFromErrno(ENOTDIR, true).reason());
    QTRY_COMPARE(program_->said, QStringList{told});
    FOOK *f = design(0);
    for (int i = 0; i < 2; ++i) {
        dragHackle(f);
        keeper().writeDue();
    }
    handleQueuedEvents();
    QCOMPARE(program_->said, QStringList{told});
    QVERIFY(f->isChanged());
    QCOMPARE(readAll(blocked), QByteArray("a file"));
}

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
