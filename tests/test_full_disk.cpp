// Saving on a real disk that is full: the design save through the file menu,
// the palette's "登録", the picture exports and quobrint-render. Whatever
// fails, the old file stays byte for byte, no temporary file is left (not
// even while the message is up), and the message says why. Also the file-size
// limit (ulimit -f), which must be reported and not end either program.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ui/app/MainForm.h"
#include "ui/state/SharedState.h"
#include "core/design/DesignFile.h"
#include "core/export/Export.h"
#include "ui/share/Printing.h"
#include "ui/design/FOOK.h"
#include "ui/platform/MessageBox.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#include "support/SmallDisk.h"
#include "ui/tools/ColorSet.h"

#if !defined(QUOBRINT_RENDER_BIN) || !defined(QUOBRINT_BIN)
#error "the build names both programs' executables"
#endif

namespace {
const QString kSave = QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存(&S)");
const QString kNoSpace = QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
const QString kTooLarge = QStringLiteral("ﾌｧｲﾙｻｲｽﾞの上限を超えています");

// 11 + 6 ("無題:0") + 22 bytes a step.
qint64 designBytes(int steps) { return 17 + 22 * qint64(steps); }

// Eleven two-byte values make up the 22 bytes a step that designBytes counts.
const STEPREC kStep = stepRecord({0, 1800, 1200, 2400, 1500, 0, 150, 75, 0, 30, 2});

// These are the bytes that must survive a failed save. The name and the step differ from what
// designSave tries to write over them, so a replaced or partly overwritten file shows in the byte
// comparison.
QByteArray oldDesign()
{
    DesignData d;
    d.name = QStringLiteral("old");
    d.background = 1;
    d.steps = {stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0})};
    QByteArray bytes;
    writeDesignBytes(d, bytes);
    return bytes;
}

// A palette unlike the default one, with a value the colour window's load
// cuts to six digits: its start wants to write the file.
QByteArray customPalette()
{
    QByteArray ini = "[palset]\n";
    // The number is padded to two digits, so the keys run from Palette00 to Palette23. Only entry
    // 0 has the overlong value; the other 23 load as they stand.
    for (int i = 0; i < 24; ++i)
        ini += "Palette" + QByteArray::number(i).rightJustified(2, '0') + "=" + (i == 0 ? "12345678" : "0A0B0C") + "\n";
    return ini;
}

// The defaults describe a run that went wrong. The tests that expect an error look at finished
// first, because the status and exit code describe the renderer's own ending only once it has
// ended.
struct Run {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray err;
};

// The renderer with the file-size limit given (bytes; -1 for none).
Run render(const QStringList &args, qint64 sizeLimit = -1)
{
    QProcess p;
    // The modifier runs in the child, between fork and exec, so the limit binds the renderer and
    // not the test, which still has files of its own to write. A limit of 0 is a real one, hence
    // the test for negative values.
    p.setChildProcessModifier([sizeLimit] {
        if (sizeLimit >= 0) {
            // Soft and hard limit are set alike, so an ordinary process cannot raise its own limit
            // again.
            const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    p.start(QStringLiteral(QUOBRINT_RENDER_BIN), args);
    Run r;
    // After a minute without an end this gives false, and the QProcess destructor kills what is
    // still running when the function returns.
    r.finished = p.waitForFinished(60000);
    r.status = p.exitStatus();
    r.exitCode = p.exitCode();
    r.err = p.readAllStandardError();
    return r;
}

QString designFile(const QString &folder)
{
    const QString path = folder + QStringLiteral("/fly.qrw");
    writeAll(path, oldDesign());
    return path;
}
} // namespace

// The tests on a SmallDisk keep one order: put down the old file if there is one, fill the disk,
// let the program write, then compare bytes and names. Filling has to follow the set-up, which
// needs space itself. The two size-limit tests use ordinary temporary folders and bind the child
// process instead.
class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void designSave_data();
    void designSave();
    void paletteAndWindowSettings();
    void pictureExports_data();
    void pictureExports();
    void renderer_data();
    void renderer();
    void fileSizeLimitInTheRenderer();
    void fileSizeLimitInTheProgram();
};

void TestFullDisk::designSave_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("roomKiB");
    QTest::newRow("a small design, no room") << 1 << 0;
    QTest::newRow("743 steps, just under 16 KiB, no room") << 743 << 0;
    QTest::newRow("745 steps, just over 16 KiB, no room") << 745 << 0;
    // The file needs 17 + 22 * 745 = 16407 bytes and 8192 are free, so part of it fits before the
    // disk runs out. That part must be given back as well.
    QTest::newRow("745 steps, 8 KiB free") << 745 << 8;
}

void TestFullDisk::designSave()
{
    QFETCH(int, steps);
    QFETCH(int, roomKiB);
    // Keeps the row names true: 743 steps make 16363 bytes and 745 make 16407, either side of
    // 16384. A change to the record size in designBytes stops the test here.
    QVERIFY(designBytes(743) < 16384 && designBytes(745) > 16384);
    SmallDisk disk(64);
    REQUIRE_SMALL_DISK(disk);
    const QString path = designFile(disk.path());
    const QByteArray old = readAll(path);

    RunningProgram program;
    QStringList namesAtMessage;
    // The folder is listed inside the hook, at the moment the message would be on screen. A
    // temporary file removed only after the user's answer would still be in this list. The fields
    // are joined with bars so that the split below finds text, style and title at 1, 2 and 3.
    setMsgBoxHook([&](const QString &text, int style, const QString &title) {
        namesAtMessage = disk.names();
        program.said << QStringLiteral("message|%1|%2|%3").arg(text).arg(style).arg(title);
    });
    FOOK *fook = program.openDesigns().value(0);
    QVERIFY(fook);
    for (int i = 0; i < steps; ++i)
        STEPTABLE.at(CURDESIGN, STEPTABLE.appendRow(CURDESIGN)) = kStep;
    // The label carries the path to the save, so no file dialogue is needed and the old file is
    // the target.
    fook->lblFILENAME->setText(path);
    // Filled only now, since the old file and the program's start may need room. Exactly roomKiB
    // stays free, which the check of freeBytes further down relies on.
    QVERIFY(disk.fill(roomKiB * 1024));

    menuItem(kSave)->trigger();
    QCOMPARE(program.said.size(), 1);
    const QStringList message = program.said[0].split('|');
    QCOMPARE(message.value(2), QStringLiteral("16"));
    QCOMPARE(message.value(3), QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存"));
    const QStringList lines = message.value(1).split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("ﾌｧｲﾙを保存できませんでした"));
    QCOMPARE(lines.value(1), path);
    QCOMPARE(lines.value(2), kNoSpace);
    QVERIFY2(lines.value(3).contains(QStringLiteral("No space left on device")), qPrintable(message.value(1)));
    // names() leaves out the filler, which is on the disk at this point, so one name means that
    // nothing but the old file is there.
    QCOMPARE(namesAtMessage, QStringList{"fly.qrw"});
    QCOMPARE(readAll(path), old);
    QCOMPARE(disk.names(), QStringList{"fly.qrw"});
    // The space the attempt took is given back.
    QCOMPARE(disk.freeBytes(), qint64(roomKiB) * 1024);

    // With room again the same save goes through: the disk was what failed.
    QVERIFY(QFile::remove(disk.filePath("filler")));
    menuItem(kSave)->trigger();
    // said is never emptied, so a count still at 1 means that the second save gave no message.
    QCOMPARE(program.said.size(), 1);
    QCOMPARE(readAll(path).size(), designBytes(steps));
    QCOMPARE(disk.names(), QStringList{"fly.qrw"});
}

void TestFullDisk::paletteAndWindowSettings()
{
    SmallDisk disk(16);
    REQUIRE_SMALL_DISK(disk);
    const QString ini = disk.filePath("quobrint.ini");
    writeAll(ini, customPalette());
    QVERIFY(disk.fill());

    // The start writes the palette back and fails quietly, as settings do.
    RunningProgram program(QByteArray(), disk.path());
    QVERIFY(program.said.isEmpty());
    QCOMPARE(readAll(ini), customPalette());
    auto *colours = static_cast<ColorSet *>(colorSetWindow());
    QVERIFY(colours);
    // The palette was read although writing it back failed. Entry 1 is looked at because entry 0
    // holds the value that gets cut.
    QCOMPARE(colours->Picture1[1]->colour(), double(0x0A0B0C));

    // "登録" was asked for: its failure is said.
    auto *sub = qobject_cast<QMdiSubWindow *>(colours->parentWidget());
    // The clicks below go to real widgets, so the colour window is shown and made active first,
    // and the main window must be on screen.
    sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
    QVERIFY(QTest::qWaitForWindowExposed(program.form()));
    QTest::mouseClick(colours->Picture1[1], Qt::RightButton);
    QTest::mouseClick(colours->Command1[0], Qt::LeftButton);
    // Nothing had been said up to here, so the one message belongs to the button.
    QCOMPARE(program.said.size(), 1);
    const QStringList message = program.said[0].split('|');
    QCOMPARE(message.value(3), QStringLiteral("色設定"));
    QCOMPARE(message.value(1).split('\n').value(0), QStringLiteral("ﾊﾟﾚｯﾄを登録できませんでした"));
    QCOMPARE(message.value(1).split('\n').value(2), kNoSpace);
    QCOMPARE(readAll(ini), customPalette());

    // Closing writes the window's place, and fails quietly too.
    program.form()->close();
    QCOMPARE(program.said.size(), 1);
    QCOMPARE(readAll(ini), customPalette());
    // Three writes have failed by now, at the start, at the button and on closing, and none may
    // leave a file behind.
    QCOMPARE(disk.names(), QStringList{"quobrint.ini"});
}

void TestFullDisk::pictureExports_data()
{
    QTest::addColumn<QString>("name");
    // Tells the two PDF rows apart; for PNG and SVG the name decides before this is looked at.
    QTest::addColumn<bool>("printed");
    QTest::newRow("PNG") << QStringLiteral("board.png") << false;
    QTest::newRow("SVG") << QStringLiteral("board.svg") << false;
    QTest::newRow("PDF printed") << QStringLiteral("board.pdf") << true;
    QTest::newRow("PDF exported, every option") << QStringLiteral("board.pdf") << false;
}

void TestFullDisk::pictureExports()
{
    QFETCH(QString, name);
    QFETCH(bool, printed);
    SmallDisk disk(16);
    REQUIRE_SMALL_DISK(disk);
    const QString path = disk.filePath(name);
    // Any known bytes will do here: the file is only compared, never read as a picture.
    writeAll(path, "an older picture");
    QVERIFY(disk.fill());
    DesignData design;
    readDesignBytes(oldDesign(), design);

    QString why;
    bool written = false;
    if (name.endsWith("png")) {
        written = exportPng(path, design, 1, &why);
    } else if (name.endsWith("svg")) {
        written = exportSvg(path, design, &why);
    } else if (!printed) {
        PictureOptions options;
        options.scale = 8;
        options.grid = false;
        options.crop = true;
        options.smooth = true;
        written = exportPicture(path, PictureFormat::Pdf, design, options, &why);
    } else {
        // The printer is aimed at the old file itself, so printDesign has to keep a failed print
        // from touching it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        written = printDesign(printer, design, &why);
    }
    QVERIFY(!written);
    // Only the beginning is compared, which leaves room for the system's own wording after it.
    QVERIFY2(why.startsWith(kNoSpace), qPrintable(why));
    QCOMPARE(readAll(path), QByteArray("an older picture"));
    QCOMPARE(disk.names(), QStringList{name});
}

void TestFullDisk::renderer_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("hadOne");
    QTest::newRow("PNG over an older one") << QStringLiteral("out.png") << true;
    QTest::newRow("new PNG") << QStringLiteral("out.png") << false;
    QTest::newRow("SVG over an older one") << QStringLiteral("out.svg") << true;
}

void TestFullDisk::renderer()
{
    QFETCH(QString, output);
    QFETCH(bool, hadOne);
    // The design lies on another disk than the output, so that the full disk can only get in the
    // way of writing.
    QTemporaryDir inputs;
    const QString design = designFile(inputs.path());
    SmallDisk disk(16);
    REQUIRE_SMALL_DISK(disk);
    const QString path = disk.filePath(output);
    if (hadOne)
        writeAll(path, "an older picture");
    QVERIFY(disk.fill());

    const Run r = render({design, path});
    QVERIFY(r.finished);
    // Exit code 1 counts only with a normal exit; a renderer ended by a signal must not pass for
    // one that reported its error.
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("cannot write") && r.err.contains("No space left on device"), r.err.constData());
    // With no older picture the disk must end up empty: not even an empty or partial output file
    // may stay.
    QCOMPARE(disk.names(), hadOne ? QStringList{output} : QStringList{});
    if (hadOne)
        QCOMPARE(readAll(path), QByteArray("an older picture"));
}

void TestFullDisk::fileSizeLimitInTheRenderer()
{
    QTemporaryDir dir;
    const QString design = designFile(dir.path());
    const QString path = dir.filePath("out.png");
    // A write past the limit raises SIGXFSZ, which ends a process by default; only if the signal
    // is ignored or handled does the write fail with an error to report. The limit concerns
    // regular files, so the error text still comes through the pipe.
    const Run r = render({design, path}, 100);
    QVERIFY(r.finished);
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("File too large"), r.err.constData());
    QVERIFY(r.err.contains(kTooLarge.toUtf8()));
    // Hidden files are listed too, since a temporary file's name may begin with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fly.qrw"});
    // Without the limit the same command writes the picture.
    QCOMPARE(render({design, path}).exitCode, 0);
    // The escape ends before the P, which is no hex digit, so this is the byte 0x89 followed by
    // three letters.
    QVERIFY(readAll(path).startsWith("\x89PNG"));
}

void TestFullDisk::fileSizeLimitInTheProgram()
{
    // The first start writes the settings file; with no byte allowed that
    // write fails. The program removes its temporary file and runs on.
    QTemporaryDir config, state, runtime;
    // The watch is in place before the program starts, so an early removal is not missed. It
    // covers files directly in the config folder, not those in folders below it.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(config.path()).constData(), IN_DELETE) >= 0);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("XDG_STATE_HOME", state.path()); // the killed program's recovery folder goes with it
    env.insert("XDG_RUNTIME_DIR", runtime.path()); // it hands itself to no program already running
    program.setProcessEnvironment(env);
    program.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
    });
    program.start(QStringLiteral(QUOBRINT_BIN), {});
    QVERIFY(program.waitForStarted());

    bool removed = false;
    // At most 600 waits of 100 ms, about a minute; the loop ends sooner when a file is removed or
    // the program stops.
    for (int i = 0; i < 600 && !removed && program.state() == QProcess::Running; ++i) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            // The kernel writes inotify_event records into the buffer, hence the alignment. What
            // they say is not looked at: removal is what the watch asks for.
            alignas(inotify_event) char buffer[4096];
            removed = read(watch, buffer, sizeof buffer) > 0;
        }
        // No event loop runs here, so this call lets QProcess notice that the child has ended and
        // bring state() up to date.
        program.waitForFinished(0);
    }
    close(watch);
    // State and exit code are taken before kill(), which would change both. The checks come after
    // it, because a failing one returns at once and would leave the program running.
    const bool running = program.state() == QProcess::Running;
    const int exitCode = program.exitCode();
    program.kill();
    program.waitForFinished();
    QVERIFY2(removed, qPrintable(QStringLiteral("no temporary file was removed; exit code %1").arg(exitCode)));
    QVERIFY2(running, qPrintable(QStringLiteral("the program ended with %1").arg(exitCode)));
    QCOMPARE(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
