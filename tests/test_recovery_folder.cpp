// The recovery folder against what others, or mistakes, leave in it, on
// real folders: links where the program's folders and files stand (to a
// folder, to a file, dangling), a root of another user's or open to others,
// a folder swapped for a link while the program runs, and a copy naming a
// file no design may be saved to. Whatever is not the program's own is
// listed entry by entry, with its bytes' checksum, before and after.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "ui/app/MainForm.h"
#include "ui/state/SharedState.h"
#include "ui/design/ActiveDesign.h"
#include "core/carrier/DesignCarrier.h"
#include "ui/design/FOOK.h"
#include "ui/recovery/RecoveryCopies.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "ui/recovery/Recovery.h"
#include "ui/platform/CommonDialog.h"
#include "core/files/LockedFolder.h"
#include "core/files/PrivateFolder.h"
#include "core/base/ShownText.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#ifdef Q_OS_WIN
#include "support/FolderAccess.h"
#endif

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The program's own folder in the state folder, named as each system names folders.
#ifdef Q_OS_WIN
const QString kOwn = QStringLiteral("Quobrint");
#else
const QString kOwn = QStringLiteral("quobrint");
#endif

const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});
#ifndef Q_OS_WIN
// The user the tests give folders to, when they run as root.
constexpr uid_t kOtherUser = 4242;

bool runAsRoot() { return ::geteuid() == 0; }
#endif

// What needs modes and umasks, which Windows has not: its own checks are
// the access lists and owners, tested with those.
#ifdef Q_OS_WIN
#define POSIX_ONLY() QSKIP("modes and umasks are POSIX's: Windows' own checks are the access lists")
#else
#define POSIX_ONLY() \
    do {             \
    } while (false)
#endif

RecoveryKeeper &keeper()
{
    RecoveryKeeper *k = recoveryKeeper();
    Q_ASSERT(k);
    return *k;
}

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

// One entry as it stands, links not followed: its kind and mode, owner,
// and its bytes' checksum or the link's target.
QString described(const QString &path)
{
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return QStringLiteral("missing");
    // A junction or a link, not what it leads to.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return QStringLiteral("link -> ") + QFileInfo(path).symLinkTarget();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return QStringLiteral("folder");
    return QStringLiteral("file ")
           + QString::fromLatin1(QCryptographicHash::hash(readAll(path), QCryptographicHash::Md5).toHex());
#else
    struct stat st;
    if (::lstat(encoded(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    QString line = QStringLiteral("%1 %2").arg(st.st_mode, 0, 8).arg(st.st_uid);
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(encoded(path).constData(), target, sizeof target);
        line += QStringLiteral(" -> ") + QFile::decodeName(QByteArray(target, int(std::max<ssize_t>(n, 0))));
    }
    if (S_ISREG(st.st_mode))
        line += QLatin1Char(' ')
                + QString::fromLatin1(QCryptographicHash::hash(readAll(path), QCryptographicHash::Md5).toHex());
    return line;
#endif
}

// The entry and, for a real folder, everything below it.
QStringList listing(const QString &path)
{
    QStringList lines{QStringLiteral(". ") + described(path)};
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)
        || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return lines;
#else
    struct stat st;
    if (::lstat(encoded(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return lines;
#endif
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        lines << entry.mid(path.size()) + QLatin1Char(' ') + described(entry);
    }
    lines.sort();
    return lines;
}

QStringList listings(const QStringList &paths)
{
    QStringList all;
    for (const QString &path : paths)
        all << path << listing(path);
    return all;
}

#ifndef Q_OS_WIN
void link(const QString &target, const QString &at)
{
    QCOMPARE(::symlink(encoded(target).constData(), encoded(at).constData()), 0);
}
#endif

// A link at the path to the target, as each system's users make one: a
// symbolic link on POSIX; on Windows a junction to a folder (or to none,
// dangling), a symbolic link to a file. Empty when made, or why not.
QString plantLink(const QString &target, const QString &at)
{
#ifdef Q_OS_WIN
    return QFileInfo(target).isFile() ? plantFileLink(target, at) : plantJunction(target, at);
#else
    return ::symlink(encoded(target).constData(), encoded(at).constData()) == 0
               ? QString()
               : QString::fromLocal8Bit(strerror(errno));
#endif
}

// A link planted, or the row skipped where the system lets a test make no
// such link (Wine makes no junction, and a file's link takes a privilege
// on Windows); on POSIX a link that is not made fails the row.
#ifdef Q_OS_WIN
#define NO_LINK(whyNot) QSKIP(qPrintable(QStringLiteral("this system made no link for the test: ") + whyNot))
#else
#define NO_LINK(whyNot) QFAIL(qPrintable(QStringLiteral("no link: ") + whyNot))
#endif
#define PLANT_LINK(target, at)                        \
    do {                                              \
        const QString whyNot = plantLink(target, at); \
        if (!whyNot.isEmpty())                        \
            NO_LINK(whyNot);                          \
    } while (false)

// A folder of the user's alone: mode 0700, or on Windows an access list of
// the user and the system, nothing handed down from the folder above.
void makePrivate(const QString &folder)
{
#ifdef Q_OS_WIN
    QCOMPARE(makeFolderPrivate(folder), QString());
#else
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chmod(encoded(folder).constData(), 0700), 0);
#endif
}

// Files of the user's that nothing may touch, in a folder of the user's
// alone (which only a link may make pass for a folder of the program's):
// plain ones, a folder of them, a design file, and what a killed program's
// folder of copies holds.
void makeVictim(const QString &folder, bool withCopies = false)
{
    makePrivate(folder + QStringLiteral("/sub"));
    makePrivate(folder);
    writeAll(folder + QStringLiteral("/a.txt"), "the user's own");
    writeAll(folder + QStringLiteral("/sub/b.txt"), "the user's own, one down");
    writeDesignFile(folder + QStringLiteral("/fly.qrw"), u("大切なﾌﾗｲ"), {kTail});
    if (withCopies) {
        writeAll(folder + QStringLiteral("/lock"), "");
        writeDesignFile(folder + QStringLiteral("/0.qrw"), u("囮"), {kTail});
        writeAll(folder + QStringLiteral("/0.json"), "{\"path\":\"\"}");
    }
}

// A copy of a design named name, in the folder, saving to path.
void writeCopy(const QString &folder, const QString &name, const QString &path = QString())
{
    RecoveryCopy copy;
    copy.slot = 0;
    copy.design.name = name;
    copy.design.steps = {kTail};
    copy.path = path;
    QVERIFY(writeRecoveryCopy(openPrivateFolders(folder, {}), copy));
}

QString notKept(const QString &folder, const QString &reason)
{
    return u("message|復元用のｺﾋﾟｰを保存できません。ﾌﾟﾛｸﾞﾗﾑが異常終了すると、保存していない変更は失われます。\n\n")
           + folder + u("\n") + reason + u("|48|Quobrint");
}

// A path as the offer shows it: a long one by its end, as much as fits.
QString offeredPath(const QString &shown)
{
    constexpr int kFits = 60;
    return shown.size() <= kFits ? shown : u("…") + shown.right(kFits - 1);
}

QString offeredOne(const QString &line)
{
    return u("question|前回、保存されていないﾃﾞｻﾞｲﾝが残っています。復元しますか?\n\n・") + line
           + u("|復元/破棄/後で|48|Quobrint");
}

void handleQueuedEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The program's run folders in a root, its own one among them.
QStringList copiesBelow(const QString &root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.qrw")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

class TestRecoveryFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void plantedEntriesAreNeverFollowed_data();
    void plantedEntriesAreNeverFollowed();
    void anUnsafeRootIsRefused_data();
    void anUnsafeRootIsRefused();
    void aFolderSwappedForALinkIsNotFollowed_data();
    void aFolderSwappedForALinkIsNotFollowed();
    void aCopysFileIsUsedOnlyWhereADesignMayBeSaved_data();
    void aCopysFileIsUsedOnlyWhereADesignMayBeSaved();
    void everyFolderIsTheUsersAlone_data();
    void everyFolderIsTheUsersAlone();
    void shownTextEscapesWhatSteersTheDisplay_data();
    void shownTextEscapesWhatSteersTheDisplay();

private:
    QString root() const { return program_->statePath() + QLatin1Char('/') + kOwn + QStringLiteral("/recovery"); }
    QString victim() const { return dir_->filePath(QStringLiteral("victim")); }
    // Starts the next run with the state folder given, then puts the old one back.
    void restartWithState(const QString &state);

    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestRecoveryFolder::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    CommonDialog::setHook([](CommonDialog::Mode, CommonDialog &) { return std::optional<QString>(); });
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
    QVERIFY(!keeper().folder().isEmpty());
}

void TestRecoveryFolder::cleanup()
{
    setPrivateFolderOwnerForTests(-1);
    program_.reset();
    dir_.reset();
}

void TestRecoveryFolder::restartWithState(const QString &state)
{
    const char *variable = stateHomeVariable();
    const QByteArray old = qgetenv(variable);
    qputenv(variable, encoded(state));
    program_->restart();
    qputenv(variable, old);
}

void TestRecoveryFolder::plantedEntriesAreNeverFollowed_data()
{
    // A link is a symbolic link on POSIX and, on Windows, a junction to a
    // folder or a symbolic link to a file (the rows with links are skipped
    // where the system makes none for a test: Wine makes no junction).
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("a run folder's place: a link to a folder") << "run-link" << u("破棄") << false;
    QTest::newRow("a run folder's place: a link to a folder of copies, restored")
        << "run-link copies" << u("復元") << false;
    QTest::newRow("a run folder's place: a link to a folder of copies, discarded")
        << "run-link copies" << u("破棄") << false;
    QTest::newRow("a run folder's place: a link to a file") << "run-file" << u("破棄") << false;
    QTest::newRow("a run folder's place: a dangling link") << "run-dangling" << u("破棄") << false;
    QTest::newRow("a run folder's lock: a dangling link") << "lock-dangling" << u("破棄") << false;
    QTest::newRow("a run folder's copy: links to the user's files, restored") << "copy-links" << u("復元") << false;
    QTest::newRow("a run folder's copy: links to the user's files, discarded") << "copy-links" << u("破棄") << false;
    QTest::newRow("a run folder holding what is not the program's, restored") << "foreign" << u("復元") << true;
    QTest::newRow("a run folder holding what is not the program's, discarded") << "foreign" << u("破棄") << true;
    QTest::newRow("a run folder holding folders and files not the program's, restored")
        << "foreign plain" << u("復元") << true;
    QTest::newRow("a run folder holding folders and files not the program's, discarded")
        << "foreign plain" << u("破棄") << true;
    QTest::newRow("a run folder open to others") << "open" << u("破棄") << false;
    QTest::newRow("a run folder of another user's") << "other-owner" << u("破棄") << false;
    QTest::newRow("the root's lock: a dangling link") << "root-lock" << u("破棄") << false;
}

void TestRecoveryFolder::plantedEntriesAreNeverFollowed()
{
    QFETCH(QString, plant);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    makeVictim(victim(), plant.endsWith(QLatin1String("copies")));
    const QString run = root() + QStringLiteral("/run-1-planted");
    QStringList planted; // what is not the program's: none of it may change
    if (plant.startsWith(QLatin1String("run-"))) {
        const QString target = plant == QLatin1String("run-file")       ? victim() + QStringLiteral("/a.txt")
                               : plant == QLatin1String("run-dangling") ? victim() + QStringLiteral("/made")
                                                                        : victim();
        PLANT_LINK(target, run);
        planted << run;
    } else if (plant == QLatin1String("root-lock")) {
        QVERIFY(QFile::remove(root() + QStringLiteral("/lock")));
        PLANT_LINK(victim() + QStringLiteral("/made"), root() + QStringLiteral("/lock"));
        planted << root() + QStringLiteral("/lock");
    } else {
        // A real folder, as a killed program leaves it: its lock let go and a copy.
        makePrivate(run);
        writeCopy(run, u("残されたﾌﾗｲ"));
        if (plant == QLatin1String("lock-dangling")) {
            PLANT_LINK(victim() + QStringLiteral("/made"), run + QStringLiteral("/lock"));
            planted << run;
        } else {
            writeAll(run + QStringLiteral("/lock"), "");
        }
        if (plant == QLatin1String("copy-links")) {
            for (const char *name : {"/0.qrw", "/0.json"})
                QVERIFY(QFile::remove(run + QLatin1String(name)));
            PLANT_LINK(victim() + QStringLiteral("/fly.qrw"), run + QStringLiteral("/0.qrw"));
            PLANT_LINK(victim() + QStringLiteral("/a.txt"), run + QStringLiteral("/0.json"));
            planted << run;
        } else if (plant == QLatin1String("foreign")) {
            PLANT_LINK(victim(), run + QStringLiteral("/victim"));
            PLANT_LINK(victim() + QStringLiteral("/a.txt"), run + QStringLiteral("/.qbAb12Cd"));
            makePrivate(run + QStringLiteral("/sub"));
            writeAll(run + QStringLiteral("/sub/kept.txt"), "not the program's");
            planted << run + QStringLiteral("/victim") << run + QStringLiteral("/.qbAb12Cd")
                    << run + QStringLiteral("/sub");
        } else if (plant == QLatin1String("foreign plain")) {
            // Nothing is removed but the program's own files: not a folder
            // with what it holds, not a file by another name.
            makePrivate(run + QStringLiteral("/sub"));
            writeAll(run + QStringLiteral("/sub/kept.txt"), "not the program's");
            writeAll(run + QStringLiteral("/sub/0.qrw"), "not the program's either, one down");
            writeAll(run + QStringLiteral("/0.qrw.txt"), "a name like a copy's");
            planted << run + QStringLiteral("/sub") << run + QStringLiteral("/0.qrw.txt");
        } else if (plant == QLatin1String("open")) {
#ifdef Q_OS_WIN
            QCOMPARE(openFolderToEveryone(run), QString());
#else
            QCOMPARE(::chmod(encoded(run).constData(), 0777), 0);
#endif
            planted << run;
        } else if (plant == QLatin1String("other-owner")) {
#ifdef Q_OS_WIN
            // Given to the Administrators group: a privilege Windows gives
            // an administrator alone, and an owner Wine does not keep.
            if (const QString whyNot = giveFolderToAdministrators(run); !whyNot.isEmpty())
                QSKIP(qPrintable(QStringLiteral("this system gave the folder to no other owner: ") + whyNot));
#else
            if (!runAsRoot())
                QSKIP("only root gives a folder to another user");
            QCOMPARE(::chown(encoded(run).constData(), kOtherUser, kOtherUser), 0);
#endif
            planted << run;
        }
    }
    const QStringList before = listings(planted << victim());

    program_->said.clear();
    program_->answers = QStringList{answer};
    program_->restart();
    handleQueuedEvents();

    if (asked)
        QCOMPARE(program_->said, QStringList{offeredOne(u("残されたﾌﾗｲ"))});
    else
        QVERIFY2(program_->said.isEmpty(), qPrintable(program_->said.join('\n')));
    QCOMPARE(listings(planted), before);
    QCOMPARE(program_->openDesigns().size(), asked && answer == u("復元") ? 2 : 1);
    if (asked) {
        // The program's own copy is gone; the folder stays for what else it holds.
        QVERIFY(!QFile::exists(run + QStringLiteral("/0.qrw")));
        QVERIFY(QFileInfo(run).isDir());
    }
    // Copies are still kept, in a folder of this run's own.
    QVERIFY(QFileInfo(keeper().folder()).absolutePath() == root());
    dragHackle(DESIGNFORM[0]);
    keeper().writeDue();
    QVERIFY(QFile::exists(keeper().folder() + QStringLiteral("/0.qrw")));
    QCOMPARE(listings(planted), before);
}

void TestRecoveryFolder::anUnsafeRootIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refused"); // below the state folder
    QTest::addColumn<QString>("reason");
    const QString open = u("ほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞです (ｱｸｾｽ権 %1)");
    const QString other = u("ほかのﾕｰｻﾞｰ (uid %1) のﾌｫﾙﾀﾞです");
    const QString linked = u("ﾌｫﾙﾀﾞではなくﾘﾝｸです");
#ifdef Q_OS_WIN
    // Open to others and owned by others as Windows says it: an access list
    // entry for everyone, an owner not the user (the Administrators group,
    // which Windows lets an administrator alone give and Wine does not keep:
    // those rows are skipped where it is not kept).
    const QString windowsOpen = u("ほかのﾕｰｻﾞｰも使えるﾌｫﾙﾀﾞです (%1)"),
                  windowsOther = u("ほかのﾕｰｻﾞｰ (%1) のﾌｫﾙﾀﾞです");
    QTest::newRow("the root open to everyone")
        << "open recovery" << kOwn + QStringLiteral("/recovery") << windowsOpen.arg(QStringLiteral("Everyone"));
    QTest::newRow("the root's parent open to everyone")
        << "open ." << kOwn << windowsOpen.arg(QStringLiteral("Everyone"));
    QTest::newRow("the root another user's")
        << "own recovery" << kOwn + QStringLiteral("/recovery") << windowsOther.arg(QStringLiteral("Administrators"));
    QTest::newRow("the root's parent another user's")
        << "own ." << kOwn << windowsOther.arg(QStringLiteral("Administrators"));
    // This user's own folders count as another's: the first is refused,
    // named by its owner's account.
    QTest::newRow("the folders another user's")
        << "seem foreign" << kOwn << windowsOther.arg(qEnvironmentVariable("USERNAME"));
    // Junctions, which Wine does not make: skipped there.
    QTest::newRow("the root a link to a folder of the user's")
        << "link recovery" << kOwn + QStringLiteral("/recovery") << linked;
    QTest::newRow("the root's parent a link") << "link ." << kOwn << linked;
    QTest::newRow("the root a file") << "file recovery" << kOwn + QStringLiteral("/recovery")
                                     << u("ﾌｫﾙﾀﾞではありません");
#else
    QTest::newRow("the root open to everyone") << "chmod 0777 recovery"
                                               << "quobrint/recovery" << open.arg("0777");
    QTest::newRow("the root open to its group") << "chmod 0770 recovery"
                                                << "quobrint/recovery" << open.arg("0770");
    QTest::newRow("the root readable by others") << "chmod 0704 recovery"
                                                 << "quobrint/recovery" << open.arg("0704");
    QTest::newRow("the root's parent open to everyone") << "chmod 0777 ."
                                                        << "quobrint" << open.arg("0777");
    if (runAsRoot()) {
        QTest::newRow("the root another user's") << "chown recovery"
                                                 << "quobrint/recovery" << other.arg(kOtherUser);
        QTest::newRow("the root's parent another user's") << "chown ."
                                                          << "quobrint" << other.arg(kOtherUser);
    } else {
        // This user's own folders count as another's: the first is refused.
        QTest::newRow("the folders another user's") << "seem foreign"
                                                    << "quobrint" << other.arg(::geteuid());
    }
    QTest::newRow("the root a link to a folder of the user's") << "link recovery"
                                                               << "quobrint/recovery" << linked;
    QTest::newRow("the root's parent a link") << "link ."
                                              << "quobrint" << linked;
    QTest::newRow("the root a file") << "file recovery"
                                     << "quobrint/recovery" << u("ﾌｫﾙﾀﾞではありません");
#endif
}

void TestRecoveryFolder::anUnsafeRootIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    // A state folder whose recovery root another user could write to, with
    // what that user planted: a link to the victim's folder, and a killed
    // program's copy that names the victim's design as its file.
    makeVictim(victim());
    const QStringList victimBefore = listing(victim());
    const QString state = dir_->filePath(QStringLiteral("state"));
    const QString parent = state + QLatin1Char('/') + kOwn, recovery = parent + QStringLiteral("/recovery");
    makePrivate(recovery);
    makePrivate(parent);
    makePrivate(state);
    makePrivate(recovery + QStringLiteral("/run-1-planted"));
    writeAll(recovery + QStringLiteral("/run-1-planted/lock"), "");
    writeCopy(recovery + QStringLiteral("/run-1-planted"), u("囮"), victim() + QStringLiteral("/fly.qrw"));
#ifdef Q_OS_WIN
    // Where the system makes a junction for the test (not under Wine).
    plantLink(victim(), recovery + QStringLiteral("/run-2-planted"));
#else
    link(victim(), recovery + QStringLiteral("/run-2-planted"));
#endif

    const QString what = change.section(' ', -1);
    const QString changed = what == QLatin1String(".") ? parent : recovery;
    std::function<void()> mend; // puts the folder right again
    QString mendNot;            // why the system would not
#ifdef Q_OS_WIN
    if (change == QLatin1String("seem foreign")) {
        setPrivateFolderOwnerForTests(0);
        mend = [] { setPrivateFolderOwnerForTests(-1); };
    } else if (change.startsWith(QLatin1String("open"))) {
        QCOMPARE(openFolderToEveryone(changed), QString());
        mend = [changed, &mendNot] { mendNot = makeFolderPrivate(changed); };
    } else if (change.startsWith(QLatin1String("own"))) {
        if (const QString whyNot = giveFolderToAdministrators(changed); !whyNot.isEmpty())
            QSKIP(qPrintable(QStringLiteral("this system gave the folder to no other owner: ") + whyNot));
    } else if (change.startsWith(QLatin1String("link"))) {
        const QString real = dir_->filePath(QStringLiteral("real-") + QFileInfo(changed).fileName());
        QVERIFY(QDir().rename(changed, real));
        const QString whyNot = plantLink(real, changed);
        if (!whyNot.isEmpty()) {
            QVERIFY(QDir().rename(real, changed));
            QSKIP(qPrintable(QStringLiteral("this system made no link for the test: ") + whyNot));
        }
#else
    if (change.startsWith(QLatin1String("chmod"))) {
        QCOMPARE(::chmod(encoded(changed).constData(), change.section(' ', 1, 1).toUInt(nullptr, 8)), 0);
        mend = [changed] { QCOMPARE(::chmod(encoded(changed).constData(), 0700), 0); };
    } else if (change.startsWith(QLatin1String("chown"))) {
        QCOMPARE(::chown(encoded(changed).constData(), kOtherUser, kOtherUser), 0);
        mend = [changed] { QCOMPARE(::chown(encoded(changed).constData(), ::geteuid(), ::getegid()), 0); };
    } else if (change == QLatin1String("seem foreign")) {
        setPrivateFolderOwnerForTests(long(::geteuid()) + 1);
        mend = [] { setPrivateFolderOwnerForTests(-1); };
    } else if (change.startsWith(QLatin1String("link"))) {
        const QString real = dir_->filePath(QStringLiteral("real-") + QFileInfo(changed).fileName());
        QVERIFY(QDir().rename(changed, real));
        link(real, changed);
#endif
    } else {
        QVERIFY(QDir(changed).removeRecursively());
        writeAll(changed, "a file");
    }
    const QStringList before = listings({state, victim()});

    program_->said.clear();
    program_->answers = QStringList{u("復元")};
    restartWithState(state);

    // Told once, naming the folder; nothing offered, nothing made or removed.
    const QString told = notKept(state + QLatin1Char('/') + refused, reason);
    QTRY_COMPARE(program_->said, QStringList{told});
    QCOMPARE(program_->openDesigns().size(), 1);
    QVERIFY(keeper().folder().isEmpty());
    QCOMPARE(listings({state, victim()}), before);
    // A change is not copied there either, and not told again.
    FOOK *f = DESIGNFORM[0];
    dragHackle(f);
    keeper().writeDue();
    handleQueuedEvents();
    QCOMPARE(program_->said, QStringList{told});
    QCOMPARE(listings({state, victim()}), before);

    // Put right, the next change is copied there, in a folder of this run's.
    if (!mend)
        return;
    mend();
    if (!mendNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("refused as it should be; this system would not put the folder right for "
                                        "the rest (Wine takes no access away from the mode bits): ")
                         + mendNot));
    dragHackle(f);
    keeper().writeDue();
    QCOMPARE(QFileInfo(keeper().folder()).absolutePath(), recovery);
    QCOMPARE(readAll(keeper().folder() + QStringLiteral("/0.qrw")), savedDesignBytes(windowDesign(*f)));
    QCOMPARE(listing(victim()), victimBefore);
}

void TestRecoveryFolder::aFolderSwappedForALinkIsNotFollowed_data()
{
    // Put in the folder's place: a link to the victim's folder, or the
    // victim's folder itself, moved there.
    QTest::addColumn<QString>("swapped");
    QTest::addColumn<bool>("linked");
    QTest::newRow("the root's parent, for a link") << "parent" << true;
    QTest::newRow("the root, for a link") << "root" << true;
    QTest::newRow("the run's own folder, for a link") << "run" << true;
    QTest::newRow("the root's parent, for another folder") << "parent" << false;
    QTest::newRow("the root, for another folder") << "root" << false;
    QTest::newRow("the run's own folder, for another folder") << "run" << false;
}

void TestRecoveryFolder::aFolderSwappedForALinkIsNotFollowed()
{
    QFETCH(QString, swapped);
    QFETCH(bool, linked);
    makeVictim(victim());
    const QStringList before = listing(victim());
    const QString run = keeper().folder();
    const QString folder = swapped == QLatin1String("parent") ? QFileInfo(root()).absolutePath()
                           : swapped == QLatin1String("root") ? root()
                                                              : run;
    // Renamed away while the program runs, the victim's folder or a link to
    // it in its place. Windows refuses to rename a folder the program holds
    // (it works in it by its path): nothing can be put in its place there.
    const QString moved = folder + QStringLiteral(".moved");
#ifdef Q_OS_WIN
    QVERIFY(!QDir().rename(folder, moved));
    QVERIFY(!QFileInfo::exists(moved));
    const bool renamed = false;
#else
    QVERIFY(QDir().rename(folder, moved));
    const bool renamed = true;
#endif
    if (!renamed) {
        // Nothing swapped: the program's own folders as they were.
    } else if (linked) {
        const QString whyNot = plantLink(victim(), folder);
        if (!whyNot.isEmpty()) {
            QVERIFY(QDir().rename(moved, folder));
            NO_LINK(whyNot);
        }
    } else {
        QVERIFY(QDir().rename(victim(), folder));
    }
    const QString victimNow = linked || !renamed ? victim() : folder; // where the victim's files are
    const QString movedRun = renamed ? moved + run.mid(folder.size()) : run;

    FOOK *f = DESIGNFORM[0];
    dragHackle(f);
    keeper().writeDue();
    // The copy goes to the folder the program made, wherever it is now.
    QCOMPARE(readAll(movedRun + QStringLiteral("/0.qrw")), savedDesignBytes(windowDesign(*f)));
    QCOMPARE(listing(victimNow), before);
    // A folder of the user's alone in the program's place is the program's
    // to use from the next start on.
    if (renamed && !linked)
        return;

    // Ending removes the program's own, there; the victim stays as it was.
    program_->answers = QStringList{u("保存しない")};
    program_->said.clear();
    program_->restart();
    QCOMPARE(listing(victimNow), before);
    if (!renamed) {
        // Held to the end, the run's folder is removed by the program itself.
        QVERIFY(!QFileInfo::exists(run));
        QVERIFY(QFileInfo(root()).isDir());
        return;
    }
    QVERIFY(copiesBelow(moved).isEmpty());
    QCOMPARE(QFile::symLinkTarget(folder), victim());
}

void TestRecoveryFolder::aCopysFileIsUsedOnlyWhereADesignMayBeSaved_data()
{
    QTest::addColumn<QString>("path");  // FILES stands for a folder of the user's
    QTest::addColumn<QString>("shown"); // as the offer shows it
    QTest::addColumn<bool>("used");
    QTest::newRow("a design file") << "FILES/fly.qrw"
                                   << "FILES/fly.qrw" << true;
#ifndef Q_OS_WIN
    QTest::newRow("a link to a design file") << "FILES/link.qrw"
                                             << "FILES/link.qrw" << true;
#endif
    QTest::newRow("no file yet, in a folder") << "FILES/new.qrw"
                                              << "FILES/new.qrw" << true;
    QTest::newRow("a right-to-left override in its name")
        << u("FILES/a\u202Egpj.qrw") << "FILES/a\\u202Egpj.qrw" << true;
#ifndef Q_OS_WIN
    // No Windows file name holds a line break.
    QTest::newRow("a line break in its name") << "FILES/two\nlines.qrw"
                                              << "FILES/two\\x0Alines.qrw" << true;
#endif
    QTest::newRow("relative") << "fly.qrw"
                              << "fly.qrw" << false;
    QTest::newRow("a folder") << "FILES"
                              << "FILES" << false;
    QTest::newRow("a folder, a slash at its end") << "FILES/"
                                                  << "FILES/" << false;
#ifdef Q_OS_WIN
    QTest::newRow("a device's name") << "FILES/NUL"
                                     << "FILES/NUL" << false;
#else
    QTest::newRow("a pipe") << "FILES/pipe"
                            << "FILES/pipe" << false;
    QTest::newRow("a device") << "/dev/null"
                              << "/dev/null" << false;
#endif
    QTest::newRow("in a folder that is missing") << "FILES/none/fly.qrw"
                                                 << "FILES/none/fly.qrw" << false;
    QTest::newRow("a zero character in it")
        << QStringLiteral("FILES/fly.qrw") + QChar(0) + QStringLiteral(".txt") << "FILES/fly.qrw\\x00.txt" << false;
}

void TestRecoveryFolder::aCopysFileIsUsedOnlyWhereADesignMayBeSaved()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(bool, used);
    const QString files = dir_->filePath(QStringLiteral("files"));
    makePrivate(files);
    writeDesignFile(files + QStringLiteral("/fly.qrw"), u("大切なﾌﾗｲ"), {kTail});
#ifndef Q_OS_WIN
    link(files + QStringLiteral("/fly.qrw"), files + QStringLiteral("/link.qrw"));
    QCOMPARE(::mkfifo(encoded(files + QStringLiteral("/pipe")).constData(), 0600), 0);
#endif
    path.replace(QLatin1String("FILES"), files);
    shown.replace(QLatin1String("FILES"), files);
    LockedFolder left = makeLockedFolder(keeper().rootFolder());
    const QString folder = left.path();
    left.release();
    writeCopy(folder, u("植えられたﾊﾟｽ"), path);
    const QStringList before = listing(files);

    program_->said.clear();
    program_->answers = QStringList{u("復元")};
    program_->restart();

    // The file is shown before anything is restored, and named so when it is not used.
    const QString line = u("植えられたﾊﾟｽ\n　　") + offeredPath(shown)
                         + (used ? QString() : u("（保存先にできないため使いません）"));
    QCOMPARE(program_->said, QStringList{offeredOne(line)});
    FOOK *restored = DESIGNFORM[1];
    QVERIFY(restored && restored->isLoaded());
    QCOMPARE(restored->lblFILENAME->text(), used ? path : QString());

    // Saved with Ctrl+S: to that file, or, with none, under a name the save
    // dialog asks for (cancelled here).
    program_->said.clear();
    QStringList asked;
    CommonDialog::setHook([&asked](CommonDialog::Mode, CommonDialog &d) {
        asked << d.DialogTitle;
        return std::optional<QString>();
    });
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
    program_->form()->mdiArea()->setActiveSubWindow(restored->subWindow());
    QTest::keyClick(restored->Text1, Qt::Key_S, Qt::ControlModifier);
    if (used) {
        QVERIFY(asked.isEmpty());
        QCOMPARE(readAll(path), savedDesignBytes(windowDesign(*restored)));
        QVERIFY(!restored->isChanged());
#ifndef Q_OS_WIN
        QCOMPARE(QFileInfo(files + QStringLiteral("/link.qrw")).isSymLink(), true);
#endif
        return;
    }
    QCOMPARE(asked, QStringList{u("名前を付けてﾃﾞｻﾞｲﾝの保存")});
    QVERIFY(program_->said.isEmpty());
    QCOMPARE(listing(files), before);
    QVERIFY(restored->isChanged());
}

void TestRecoveryFolder::everyFolderIsTheUsersAlone_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("the usual umask") << 022;
    QTest::newRow("no umask") << 0;
    QTest::newRow("a umask that takes the owner's writing too") << 0277;
}

void TestRecoveryFolder::everyFolderIsTheUsersAlone()
{
    POSIX_ONLY();
#ifndef Q_OS_WIN
    QFETCH(int, mask);
    const QString state = dir_->filePath(QStringLiteral("state"));
    const mode_t old = ::umask(mode_t(mask));
    restartWithState(state);
    FOOK *f = DESIGNFORM[0];
    dragHackle(f);
    keeper().writeDue();
    dragHackle(f);
    keeper().writeDue(); // the second time over the first copy
    ::umask(old);

    const QString run = keeper().folder();
    QCOMPARE(readAll(run + QStringLiteral("/0.qrw")), savedDesignBytes(windowDesign(*f)));
    const QStringList folders{state + QStringLiteral("/quobrint"), state + QStringLiteral("/quobrint/recovery"), run};
    const QStringList files{run + QStringLiteral("/0.qrw"), run + QStringLiteral("/0.json")};
    for (const QString &path : folders + files) {
        struct stat st;
        QCOMPARE(::lstat(encoded(path).constData(), &st), 0);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode, (folders.contains(path) ? S_IFDIR | 0700u : S_IFREG | 0600u));
    }
#endif
}

void TestRecoveryFolder::shownTextEscapesWhatSteersTheDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << u("/home/釣り人/ﾌﾗｲ 1.qrw") << u("/home/釣り人/ﾌﾗｲ 1.qrw");
    QTest::newRow("a right-to-left override") << u("a\u202Egpj.qrw") << "a\\u202Egpj.qrw";
    QTest::newRow("embeddings and their end") << u("\u202A\u202B\u202C\u202D") << "\\u202A\\u202B\\u202C\\u202D";
    QTest::newRow("isolates") << u("\u2066\u2067\u2068\u2069") << "\\u2066\\u2067\\u2068\\u2069";
    QTest::newRow("direction marks") << u("\u200E\u200F\u061C") << "\\u200E\\u200F\\u061C";
    QTest::newRow("a terminal's colour") << "\x1b[31mred"
                                         << "\\x1B[31mred";
    QTest::newRow("tab, line and carriage return") << "a\tb\nc\rd"
                                                   << "a\\x09b\\x0Ac\\x0Dd";
    QTest::newRow("delete and a C1 control") << u("x\x7f\u0085y") << "x\\x7F\\x85y";
    QTest::newRow("line and paragraph separators") << u("a\u2028b\u2029") << "a\\u2028b\\u2029";
    QTest::newRow("a character beyond the first plane") << u("🎣.qrw") << u("🎣.qrw");
    QTest::newRow("half of a pair") << QString(QChar(0xd83c)) + QStringLiteral(".qrw") << "\\uD83C.qrw";
    QTest::newRow("a joiner stays") << u("a\u200Db") << u("a\u200Db");
}

void TestRecoveryFolder::shownTextEscapesWhatSteersTheDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownText(text), shown);
}

QTEST_MAIN(TestRecoveryFolder)
#include "test_recovery_folder.moc"
