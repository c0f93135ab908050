// The safe writer on its own: what a replaced file keeps, the temporary
// file's name and place, and each way a real write fails, with the old file
// left byte for byte and nothing left beside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/AtomicFile.h"
#include "support/Fixtures.h"
#include "support/SmallDisk.h"

namespace {
const QByteArray kOld = "the old contents, which must survive";
// Twenty times the 1000 bytes that the size-limit row allows, so a write of it has to run into
// that limit.
const QByteArray kNew = QByteArray(20000, 'n');

// Gives the permission bits with setuid, setgid and sticky, the file type masked off. A failed
// stat gives 0, which equals none of the modes expected here, so a missing file fails the
// comparison.
unsigned modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Hidden entries are asked for because the temporary file's name starts with a dot: without that
// flag a file left behind would go unnoticed. Sorting by name lets two listings be compared
// directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Holds the file-size limit lower while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Just the soft limit goes down. The hard one is passed back as it was, since an ordinary
        // process that lowers its hard limit cannot raise it again and the destructor could then
        // not restore the old value.
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};
} // namespace

// Each test works in a temporary folder of its own and checks the result from outside: the bytes,
// the mode and the folder's listing. The fault hook is asked before a step of the writer, and a
// non-zero errno from it makes that step fail.
class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write returns EFBIG, as the size-limit row expects.
    void initTestCase() { ignoreFileSizeSignal(); }
    // QtTest runs this after each test and each data row, also when a check has returned early.
    // The hooks capture local variables by reference, so one must not outlive its test.
    void cleanup() { setFileFaultHook(nullptr); }

    void newFileGetsTheUsualMode();
    void replacedFileKeepsItsMode();
    void linkStaysALink();
    void temporaryFileIsShortAndBeside();
    void realFailures_data();
    void realFailures();
    void eachStepFailing_data();
    void eachStepFailing();
    void noWriteAfterAFailedOne();
};

void TestAtomicFile::newFileGetsTheUsualMode()
{
    QTemporaryDir dir;
    // A new file usually asks for 0666, and 0666 without the bits of 027 is 0640. The mask belongs
    // to the whole process, so it is put back before the first check, which returns from the test
    // when it fails.
    const mode_t old = umask(027);
    const bool written = writeFileAtomically(dir.filePath("new"), kNew);
    umask(old);
    QVERIFY(written);
    QCOMPARE(readAll(dir.filePath("new")), kNew);
    QCOMPARE(modeOf(dir.filePath("new")), 0640u);
}

void TestAtomicFile::replacedFileKeepsItsMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept");
    writeAll(path, kOld);
    // 0604 is a mode that neither a private temporary file (0600) nor a usual umask would give by
    // chance, so finding it afterwards shows that the old file's mode was carried over.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0604), 0);
    QVERIFY(writeFileAtomically(path, kNew));
    QCOMPARE(readAll(path), kNew);
    QCOMPARE(modeOf(path), 0604u);
    QCOMPARE(entries(dir.path()), QStringList{"kept"});
}

// Renaming onto the link's own path would put a plain file in place of the link and leave the
// target old. The writer has to find the target first and replace that, with its temporary file
// cleaned up in the target's folder.
void TestAtomicFile::linkStaysALink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/fly.qrw");
    writeAll(target, kOld);
    QVERIFY(QFile::link(target, dir.filePath("link.qrw")));
    QVERIFY(writeFileAtomically(dir.filePath("link.qrw"), kNew));
    QVERIFY(QFileInfo(dir.filePath("link.qrw")).isSymLink());
    QCOMPARE(readAll(target), kNew);
    QCOMPARE(entries(dir.filePath("real")), QStringList{"fly.qrw"});
}

void TestAtomicFile::temporaryFileIsShortAndBeside()
{
    QTemporaryDir dir;
    // 255 bytes is the longest name common Linux file systems take. A temporary name made by
    // adding to this one would fail with ENAMETOOLONG.
    const QString path = dir.filePath(QString(255, 'n'));
    writeAll(path, kOld);
    QStringList whileWriting;
    // At the rename the temporary file is complete but not yet moved, so both names are in the
    // folder. Returning 0 lets each step go on.
    setFileFaultHook([&](FileStep s) {
        if (s == FileStep::Rename)
            whileWriting = entries(dir.path());
        return 0;
    });
    QVERIFY(writeFileAtomically(path, kNew));
    QCOMPARE(whileWriting.size(), 2);
    // With the target's name taken out, what remains is the temporary file's name.
    whileWriting.removeAll(QString(255, 'n'));
    QCOMPARE(whileWriting.size(), 1);
    QVERIFY2(whileWriting[0].startsWith('.') && whileWriting[0].size() <= 9, qPrintable(whileWriting[0]));
    QCOMPARE(entries(dir.path()), QStringList{QString(255, 'n')});
    QCOMPARE(readAll(path), kNew);
}

void TestAtomicFile::realFailures_data()
{
    // "where" picks the set-up in realFailures, "error" is the errno expected and "reason" the
    // exact text for the user. An error of 0 marks a path refused for what it is, with no system
    // error behind it.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the folder is missing") << "missing" << ENOENT << QStringLiteral("保存先のﾌｫﾙﾀﾞがありません");
    QTest::newRow("a file where the folder should be")
        << "not a folder" << ENOTDIR << QStringLiteral("保存先のﾌｫﾙﾀﾞがありません");
    QTest::newRow("a name of 256 bytes") << "long name" << ENAMETOOLONG << QStringLiteral("ﾌｧｲﾙ名かﾊﾟｽが長すぎます");
    QTest::newRow("a folder at the path") << "folder" << 0 << QStringLiteral("ﾌｫﾙﾀﾞです");
    QTest::newRow("a pipe at the path") << "pipe" << 0 << QStringLiteral("ﾊﾟｲﾌﾟです");
    QTest::newRow("the file-size limit") << "size limit" << EFBIG << QStringLiteral("ﾌｧｲﾙｻｲｽﾞの上限を超えています");
    QTest::newRow("a full disk") << "full disk" << ENOSPC << QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
    QTest::newRow("a read-only disk") << "read-only disk" << EROFS << QStringLiteral("読み取り専用のﾃﾞｨｽｸです");
    QTest::newRow("a folder the user may not write in")
        << "read-only folder" << EACCES << QStringLiteral("書き込む権限がありません");
    // A rename needs write permission on the folder, not on the file it replaces, so the system
    // alone would let this one through. The row holds the writer to refusing it.
    QTest::newRow("a file the user may not write")
        << "read-only file" << EACCES << QStringLiteral("書き込む権限がありません");
}

void TestAtomicFile::realFailures()
{
    QFETCH(QString, where);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<FileSizeLimit> limit;
    QString folder = dir.path();
    QString path = dir.filePath("old");
    // Written in each row before the set-up. The "not a folder" row then uses this file as if it
    // were a folder in its path.
    writeAll(path, kOld);
    if (where == "missing") {
        path = dir.filePath("missing/old");
    } else if (where == "not a folder") {
        path = dir.filePath("old/new");
    } else if (where == "long name") {
        path = dir.filePath(QString(256, 'n'));
    } else if (where == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        path = dir.filePath("folder");
    } else if (where == "pipe") {
        path = dir.filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (where == "size limit") {
        limit = std::make_unique<FileSizeLimit>(1000);
    } else if (where == "full disk" || where == "read-only disk") {
        disk = std::make_unique<SmallDisk>(16, where == "read-only disk");
        REQUIRE_SMALL_DISK(*disk);
        folder = disk->path();
        path = disk->filePath("old");
        // The old file has to be written while there is still room, and the filling comes after
        // it.
        if (where == "full disk") {
            writeAll(path, kOld);
            QVERIFY(disk->fill());
        }
    } else if (where == "read-only folder" || where == "read-only file") {
        // Permission bits do not stop root, so the EACCES these two rows wait for would not come.
        if (geteuid() == 0)
            QSKIP("root writes anywhere; test_filecommands fails a write with EACCES through the seam instead");
        const QString locked = where == "read-only folder" ? folder : path;
        QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    }
    // Taken after the set-up, so that the listing holds what the row itself made and a later
    // difference can come from the writer alone.
    const QStringList before = entries(folder);
    // A pipe is not read: that would wait for a writer.
    const QByteArray oldBytes = where == "pipe" ? QByteArray() : readAll(path);

    FileFailure f;
    const bool written = writeFileAtomically(path, kNew, &f);
    // The limit is lifted and the folder made writable again before the first check. A failing
    // check returns at once, its message may go to a log file under the same limit, and
    // QTemporaryDir cannot empty a folder it may not write in.
    limit.reset();
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    QVERIFY(!written);
    QVERIFY(f);
    QCOMPARE(f.reason(), reason);
    QCOMPARE(f.error, error);
    QCOMPARE(f.detail(), error ? QString::fromLocal8Bit(strerror(error)) : QString());
    QCOMPARE(entries(folder), before);
    // The pipe must still be there and still be no regular file: a rename over it would have put
    // one in its place.
    if (where == "pipe")
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    else
        QCOMPARE(readAll(path), oldBytes);
}

void TestAtomicFile::eachStepFailing_data()
{
    QTest::addColumn<FileStep>("step");
    QTest::newRow("making the temporary file") << FileStep::Create;
    QTest::newRow("a write") << FileStep::Write;
    QTest::newRow("the sync") << FileStep::Sync;
    QTest::newRow("the close") << FileStep::Close;
    QTest::newRow("the rename") << FileStep::Rename;
}

void TestAtomicFile::eachStepFailing()
{
    QFETCH(FileStep, step);
    QTemporaryDir dir;
    const QString path = dir.filePath("old");
    writeAll(path, kOld);
    QList<FileStep> seen;
    // Notes each step the writer reaches and fails the one the row names with EIO.
    setFileFaultHook([&](FileStep s) {
        seen << s;
        return s == step ? EIO : 0;
    });
    FileFailure f;
    QVERIFY(!writeFileAtomically(path, kNew, &f));
    QCOMPARE(f.fault, FileFault::DiskError);
    // The failed step is the last one reported, so the writer stopped there. After a failed sync,
    // for example, neither the close nor the rename is reported.
    QCOMPARE(seen.last(), step);
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(entries(dir.path()), QStringList{"old"});
}

void TestAtomicFile::noWriteAfterAFailedOne()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old");
    writeAll(path, kOld);
    int writes = 0;
    setFileFaultHook([&](FileStep s) {
        if (s != FileStep::Write)
            return 0;
        // Just the second write is failed. A third one would get 0 and go through, so its -1 can
        // come only from the file remembering the failure, and the count staying at 2 shows the
        // hook was not even asked.
        return ++writes == 2 ? ENOSPC : 0;
    });
    AtomicFile file(path);
    QVERIFY(file.begin());
    QCOMPARE(file.write("first"), qint64(5));
    QCOMPARE(file.write("second"), qint64(-1));
    // The space is given back at once, not when the caller commits.
    QCOMPARE(entries(dir.path()), QStringList{"old"});
    QCOMPARE(file.write("third"), qint64(-1));
    QCOMPARE(writes, 2);
    QVERIFY(!file.commit());
    // The reason kept is that of the second write. Neither the refused third write nor the failed
    // commit replaces it.
    QCOMPARE(file.failure().fault, FileFault::NoSpace);
    QCOMPARE(readAll(path), kOld);
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
