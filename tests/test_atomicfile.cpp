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
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include "core/files/AtomicFile.h"
#include "core/files/FileReader.h"
#include "support/Fixtures.h"
#include "support/SmallDisk.h"

namespace {
const QByteArray kOld = "the old contents, which must survive";
const QByteArray kNew = QByteArray(20000, 'n');

unsigned modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

#ifndef Q_OS_WIN
// Holds the file-size limit lower while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};
#else
// A file held open by another program, which lets nobody else in.
class HeldOpen {
public:
    explicit HeldOpen(const QString &path)
        : handle_(CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};
#endif
} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ignoreFileSizeSignal(); }
    void cleanup() { setFileFaultHook(nullptr); }

    void newFileGetsTheUsualMode();
    void replacedFileKeepsItsMode();
    void linkStaysALink();
    void temporaryFileIsShortAndBeside();
    void everyFormOfAPathWritesAndReads_data();
    void everyFormOfAPathWritesAndReads();
    void realFailures_data();
    void realFailures();
    void eachStepFailing_data();
    void eachStepFailing();
    void noWriteAfterAFailedOne();
};

void TestAtomicFile::everyFormOfAPathWritesAndReads_data()
{
    QTest::addColumn<QString>("form"); // {dir}: the test folder, with '/'
    QTest::addColumn<QString>("file"); // where the file must be, from {dir}
    QTest::newRow("slashes") << "{dir}/sub/fly.qrw" << "sub/fly.qrw";
    QTest::newRow("a Japanese name") << u8"{dir}/sub/ﾌﾗｲの設計.qrw" << u8"sub/ﾌﾗｲの設計.qrw";
    QTest::newRow("dots on the way") << "{dir}/sub/../sub/./fly.qrw" << "sub/fly.qrw";
    // Past the 260 characters beyond which Windows takes a path only as \\?\ says.
    const QString deep = QStringList(8, QString(40, 'd')).join('/');
    QTest::newRow("longer than MAX_PATH") << "{dir}/" + deep + "/fly.qrw" << deep + "/fly.qrw";
#ifdef Q_OS_WIN
    QTest::newRow("backslashes") << "{native}\\sub\\fly.qrw" << "sub/fly.qrw";
    QTest::newRow("backslashes, longer than MAX_PATH")
        << "{native}\\" + QString(deep).replace('/', '\\') + "\\fly.qrw" << deep + "/fly.qrw";
#endif
}

// The file is written where the path says and read back from there, in the
// form a user, a file dialog or a command line gives it.
void TestAtomicFile::everyFormOfAPathWritesAndReads()
{
    QFETCH(QString, form);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString where = dir.filePath(file);
    QVERIFY(QDir().mkpath(QFileInfo(where).path()));
    const QString path = QString(form)
                             .replace(QLatin1String("{dir}"), dir.path())
                             .replace(QLatin1String("{native}"), QDir::toNativeSeparators(dir.path()));
    FileFailure why;
    QVERIFY2(writeFileAtomically(path, kNew, &why), qPrintable(why.lines()));
    QCOMPARE(readAll(where), kNew);
    // Replaced too: the temporary beside it moved over the old file.
    QVERIFY2(writeFileAtomically(path, kOld, &why), qPrintable(why.lines()));
    QCOMPARE(readAll(where), kOld);
    QCOMPARE(entries(QFileInfo(where).path()), QStringList{QFileInfo(where).fileName()});
    FileReader reader(path);
    QVERIFY2(!reader.failure(), qPrintable(reader.failure().lines()));
    QCOMPARE(reader.read(1000), kOld);
}

void TestAtomicFile::newFileGetsTheUsualMode()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no mode: their access comes from the folder's list");
#endif
    QTemporaryDir dir;
    const mode_t old = umask(027);
    const bool written = writeFileAtomically(dir.filePath("new"), kNew);
    umask(old);
    QVERIFY(written);
    QCOMPARE(readAll(dir.filePath("new")), kNew);
    QCOMPARE(modeOf(dir.filePath("new")), 0640u);
}

void TestAtomicFile::replacedFileKeepsItsMode()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no mode: their access comes from the folder's list");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("kept");
    writeAll(path, kOld);
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0604), 0);
    QVERIFY(writeFileAtomically(path, kNew));
    QCOMPARE(readAll(path), kNew);
    QCOMPARE(modeOf(path), 0604u);
    QCOMPARE(entries(dir.path()), QStringList{"kept"});
}

void TestAtomicFile::linkStaysALink()
{
#ifdef Q_OS_WIN
    QSKIP("a link on Windows needs a privilege a test does not have (QFile::link makes a shortcut)");
#endif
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
    const QString path = dir.filePath(QString(255, 'n'));
    writeAll(path, kOld);
    QStringList whileWriting;
    setFileFaultHook([&](FileStep s) {
        if (s == FileStep::Rename)
            whileWriting = entries(dir.path());
        return 0;
    });
    QVERIFY(writeFileAtomically(path, kNew));
    QCOMPARE(whileWriting.size(), 2);
    whileWriting.removeAll(QString(255, 'n'));
    QCOMPARE(whileWriting.size(), 1);
    QVERIFY2(whileWriting[0].startsWith('.') && whileWriting[0].size() <= 9, qPrintable(whileWriting[0]));
    QCOMPARE(entries(dir.path()), QStringList{QString(255, 'n')});
    QCOMPARE(readAll(path), kNew);
}

void TestAtomicFile::realFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
#ifdef Q_OS_WIN
    // The same failures as Windows reports them, and those only it has; the
    // detail is then the system's own text for its code.
    QTest::addColumn<int>("code");
    const int kNone = 0;
    QTest::newRow("the folder is missing")
        << "missing" << ENOENT << QStringLiteral("保存先のﾌｫﾙﾀﾞがありません") << int(ERROR_PATH_NOT_FOUND);
    QTest::newRow("a file where the folder should be")
        << "not a folder" << ENOENT << QStringLiteral("保存先のﾌｫﾙﾀﾞがありません") << int(ERROR_PATH_NOT_FOUND);
    QTest::newRow("a folder at the path") << "folder" << 0 << QStringLiteral("ﾌｫﾙﾀﾞです") << kNone;
    QTest::newRow("a device's name") << "device" << 0 << QStringLiteral("ﾃﾞﾊﾞｲｽです") << kNone;
    QTest::newRow("a read-only file")
        << "read-only file" << EACCES << QStringLiteral("書き込む権限がありません") << int(ERROR_ACCESS_DENIED);
    QTest::newRow("a file another program holds open") << "held open" << EBUSY
                                                        << QStringLiteral("ほかのﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを使っています")
                                                        << int(ERROR_SHARING_VIOLATION);
    return;
#endif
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
#ifdef Q_OS_WIN
    std::unique_ptr<HeldOpen> held;
#else
    std::unique_ptr<FileSizeLimit> limit;
#endif
    QString folder = dir.path();
    QString path = dir.filePath("old");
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
#ifdef Q_OS_WIN
    } else if (where == "device") {
        path = dir.filePath("NUL");
    } else if (where == "read-only file") {
        QVERIFY(SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_ATTRIBUTE_READONLY));
#else
    } else if (where == "pipe") {
        path = dir.filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (where == "size limit") {
        limit = std::make_unique<FileSizeLimit>(1000);
#endif
    } else if (where == "full disk" || where == "read-only disk") {
        disk = std::make_unique<SmallDisk>(16, where == "read-only disk");
        REQUIRE_SMALL_DISK(*disk);
        folder = disk->path();
        path = disk->filePath("old");
        if (where == "full disk") {
            writeAll(path, kOld);
            QVERIFY(disk->fill());
        }
#ifndef Q_OS_WIN
    } else if (where == "read-only folder" || where == "read-only file") {
        if (geteuid() == 0)
            QSKIP("root writes anywhere; test_filecommands fails a write with EACCES through the seam instead");
        const QString locked = where == "read-only folder" ? folder : path;
        QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0555), 0);
#endif
    }
    const QStringList before = entries(folder);
    // A pipe or a device is not read: that would wait for a writer.
    const bool notFile = where == "pipe" || where == "device";
    const QByteArray oldBytes = notFile ? QByteArray() : readAll(path);
#ifdef Q_OS_WIN
    // Held from here on: the old bytes are read first, as nobody may read it then.
    if (where == "held open") {
        held = std::make_unique<HeldOpen>(path);
        QVERIFY(held->held());
    }
#endif

    FileFailure f;
    const bool written = writeFileAtomically(path, kNew, &f);
#ifdef Q_OS_WIN
    held.reset();
    SetFileAttributesW(QDir::toNativeSeparators(dir.filePath("old")).toStdWString().c_str(), FILE_ATTRIBUTE_NORMAL);
    QVERIFY(!written);
    QVERIFY(f);
    QCOMPARE(f.reason(), reason);
    QCOMPARE(f.error, error);
    QFETCH(int, code);
    QCOMPARE(int(f.systemCode), code);
    QCOMPARE(f.detail().isEmpty(), code == 0);
#else
    limit.reset();
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    QVERIFY(!written);
    QVERIFY(f);
    QCOMPARE(f.reason(), reason);
    QCOMPARE(f.error, error);
    QCOMPARE(f.detail(), error ? QString::fromLocal8Bit(strerror(error)) : QString());
#endif
    QCOMPARE(entries(folder), before);
    if (where == "device")
        return;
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
    setFileFaultHook([&](FileStep s) {
        seen << s;
        return s == step ? EIO : 0;
    });
    FileFailure f;
    QVERIFY(!writeFileAtomically(path, kNew, &f));
    QCOMPARE(f.fault, FileFault::DiskError);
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
    QCOMPARE(file.failure().fault, FileFault::NoSpace);
    QCOMPARE(readAll(path), kOld);
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
