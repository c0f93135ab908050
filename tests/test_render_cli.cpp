// quobrint-render, run as the user runs it: its refusals with their exit
// codes and messages, and output identical to the program's own export.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <grp.h>
#endif

#include "core/design/DesignFile.h"
#include "support/Designs.h"
#include "support/Fixtures.h"
#include "support/OtherUser.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/files/AtomicFile.h"
#include "core/export/Thumbnail.h"
#include "core/sheet/Sheet.h"
#include "support/SvgReading.h"

#ifndef QUOBRINT_RENDER_BIN
#error "the build names the renderer's executable"
#endif

namespace {
// A name that must be escaped in SVG, on either background.
DesignData sampleDesign(int16_t background)
{
    return design(QStringLiteral("ｸﾞﾘｰﾝ <Highlander> & \"co\""), background, {tail(1), kOval, kBox, kHackle});
}

// The largest design a file holds: hackles, bodies of each shape and tails
// of each style in turn, each step a colour of its own.
DesignData fullDesign()
{
    DesignData d;
    d.name = QStringLiteral("full");
    for (int i = 0; i < 32767; ++i) {
        const int colour = int((unsigned(i) * 2654435761u) & 0xFFFFFFu);
        const int16_t r = int16_t(colour & 0xFF), g = int16_t((colour >> 8) & 0xFF), b = int16_t(colour >> 16);
        const int16_t shift = int16_t((i * 37) % 600);
        switch (i % 3) {
        case 0:
            d.steps.push_back(stepRecord({0, int16_t(2400 + shift / 2), 1200, int16_t(2700 + shift / 2), 1800, 0, r, g,
                                          b, int16_t(i % 91), int16_t(1 + i % 30)}));
            break;
        case 1:
            d.steps.push_back(stepRecord(
                {1, int16_t(1600 + shift), 1300, int16_t(2600 + shift), 1700, 0, r, g, b, int16_t(i % 4), 0}));
            break;
        default:
            d.steps.push_back(stepRecord({2, int16_t(1400 + shift / 4), 1500, int16_t(1 + i % 60), int16_t(1 + i % 60),
                                          int16_t(35 + i % 156), r, g, b, int16_t(i % 4), int16_t(2 + i % 24)}));
            break;
        }
    }
    return d;
}

struct Run {
    // Stays -1 when the renderer did not start, crashed or ran out of time, so such a run cannot
    // pass for the exit codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    QByteArray out, err;
};

// The renderer by a path that holds wherever the test stands, taken where it
// starts: the build names it from the root without a drive, which Windows
// reads on whatever drive is current when it starts a program.
const QString kRenderer = QFileInfo(QStringLiteral(QUOBRINT_RENDER_BIN)).absoluteFilePath();

Run run(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        const std::function<void()> &inChild = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
#ifdef Q_OS_WIN
    Q_ASSERT(!inChild); // a POSIX child's own step before it runs the program
    p.start(kRenderer, args);
    // Wine on a loaded machine at times starts no program at all ("Internal
    // error"): the renderer never ran, so it is started once more. A program
    // that cannot be started (a wrong path) fails both times.
    if (!p.waitForStarted(60000) && p.error() == QProcess::FailedToStart) {
        qWarning("quobrint-render did not start (%s): once more", qPrintable(p.errorString()));
        p.start(kRenderer, args);
    }
#else
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(kRenderer, args);
#endif
    Run r;
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit) {
        // Said where a check shows the run's error output, and in the log
        // for the checks that look at its exit code alone.
        r.err = "(no exit of its own: " + p.errorString().toUtf8() + ")\n" + p.readAllStandardError();
        qWarning("quobrint-render %s: %s", qPrintable(args.join(QLatin1Char(' '))), r.err.constData());
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
#ifdef Q_OS_WIN
    // A console program's lines end in CR LF there.
    r.out.replace("\r\n", "\n");
    r.err.replace("\r\n", "\n");
#endif
    return r;
}

// A file that cannot be opened reads as empty, just like a file with nothing in it. A caller for
// whom the two differ has to check for that itself, as manyDesignsIntoAFolder does.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure, as a fixture cut off halfway would test something else
    // than its name says.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A PDF's bytes but for the moment it was made, which every writing differs in.
QByteArray undated(QByteArray pdf)
{
    // Latin-1 maps each byte to one character and back, so the binary streams of a PDF come
    // through unchanged. Both sides of a comparison must pass through here. Bytes without such a
    // date, as in a PNG or SVG, come back as they were.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9]+Z?\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate (D:0)")).toLatin1();
}
} // namespace
// These registrations let QtTest carry the types in data columns. They specialise Qt templates,
// which is why the unnamed namespace is closed before them and opened again after.
Q_DECLARE_METATYPE(DesignData)
Q_DECLARE_METATYPE(PictureOptions)
namespace {

const QByteArray kUsage =
    "usage: quobrint-render [OPTION...] DESIGN OUT.png|OUT.svg|OUT.pdf|OUT.qrw\n"
    "       quobrint-render --sheet [--white-boards] DESIGN OUT.pdf|OUT.svg|OUT.png|OUT.html\n"
    "       quobrint-render --thumbnail SIZE DESIGN OUT.png\n"
    "       quobrint-render -o DIR [-f png|svg|pdf|html] [-j N] [OPTION...] [--sheet [--white-boards]] DESIGN...\n"
    "       quobrint-render --help | --version\n";

// The environment of a user whose locale is the given one.
QProcessEnvironment inLocale(const char *lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG. Left in place, the settings of whoever runs the
    // tests would decide the language.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    return env;
}
} // namespace

class TestRenderCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void refusals_data();
    void refusals();
    void failureKeepsAnOlderOutput();
    void renders_data();
    void renders();
    void runsWithoutADisplay();
    void thumbnails_data();
    void thumbnails();
    void otherReadersDrawTheSvg_data();
    void otherReadersDrawTheSvg();
    void help();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void manyDesignsIntoAFolder();
    void progressOnATerminal();
    void picturesGiveTheirDesignBack();
    void recipesRideAlong();
    void optionsAsTheExportDrawsThem_data();
    void optionsAsTheExportDrawsThem();
    void sheets();
    void outputOverAGivenDesignIsRefused_data();
    void outputOverAGivenDesignIsRefused();
    void linesWriteOutWhatCouldMislead_data();
    void linesWriteOutWhatCouldMislead();
    void unreadableDesignSaysWhy_data();
    void unreadableDesignSaysWhy();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    // Replaced by init(), which deletes the previous folder with all that a test left in it. Null
    // until init() has run for the first time.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestRenderCli::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QByteArray bytes;
    QVERIFY(writeDesignBytes(sampleDesign(0), bytes));
    QVERIFY(writeBytes(path("fly.qrw"), bytes));
    QVERIFY(writeBytes(path("notes.txt"), "QRW1 is not the header\n"));
    QVERIFY(writeBytes(path("short.qrw"), "QRW"));
    QVERIFY(writeBytes(path("cut.qrw"), QByteArray("QRW10\r\n\x05\x00", 9)));
    QVERIFY(QDir(dir_->path()).mkdir("folder.qrw"));
    QVERIFY(QDir(dir_->path()).mkdir("taken.png"));
}

void TestRenderCli::refusals_data()
{
    // Arguments with {dir} for the test folder; the exit code; what stderr says.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message"); // empty: the reason, then the usage lines
    QTest::newRow("no arguments") << QStringList{} << 2 << QByteArray();
    QTest::newRow("only the design") << QStringList{"{dir}/fly.qrw"} << 2 << QByteArray();
    QTest::newRow("three files") << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "{dir}/b.png"} << 2 << QByteArray();
    QTest::newRow("unknown option") << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "--size", "2"} << 2 << QByteArray();
    QTest::newRow("scale 9") << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "--scale", "9"} << 2 << QByteArray();
    QTest::newRow("scale 0") << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "--scale=0"} << 2 << QByteArray();
    QTest::newRow("scale without a number")
        << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "--scale"} << 2 << QByteArray();
    QTest::newRow("scale twice") << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "--scale", "2", "--scale=4"} << 2
                                 << QByteArray();
    QTest::newRow("unknown output type") << QStringList{"{dir}/fly.qrw", "{dir}/a.jpg"} << 2 << QByteArray();
    QTest::newRow("output without a type") << QStringList{"{dir}/fly.qrw", "{dir}/a"} << 2 << QByteArray();
    QTest::newRow("jobs without a folder")
        << QStringList{"{dir}/fly.qrw", "{dir}/a.png", "-j", "2"} << 2 << QByteArray();
    QTest::newRow("folder without designs") << QStringList{"-o", "{dir}/out"} << 2 << QByteArray();
    QTest::newRow("unknown batch format")
        << QStringList{"-o", "{dir}/out", "-f", "gif", "{dir}/fly.qrw"} << 2 << QByteArray();
    QTest::newRow("a sheet with the board's choices")
        << QStringList{"--sheet", "--crop", "{dir}/fly.qrw", "{dir}/a.pdf"} << 2 << QByteArray();
    QTest::newRow("a sheet as a design file")
        << QStringList{"--sheet", "{dir}/fly.qrw", "{dir}/a.qrw"} << 2 << QByteArray();
    QTest::newRow("white boards without a sheet")
        << QStringList{"--white-boards", "{dir}/fly.qrw", "{dir}/a.png"} << 2 << QByteArray();
    QTest::newRow("a board as a page") << QStringList{"{dir}/fly.qrw", "{dir}/a.html"} << 2 << QByteArray();
    QTest::newRow("boards as pages") << QStringList{"-o", "{dir}/out", "-f", "html", "{dir}/fly.qrw"} << 2
                                     << QByteArray();
    QTest::newRow("no jobs") << QStringList{"-o", "{dir}/out", "-j", "0", "{dir}/fly.qrw"} << 2 << QByteArray();
    QTest::newRow("thumbnail of 0") << QStringList{"--thumbnail", "0", "{dir}/fly.qrw", "{dir}/t.png"} << 2
                                    << QByteArray("--thumbnail takes one whole number from 1 to 1024");
    QTest::newRow("thumbnail of 1025") << QStringList{"--thumbnail=1025", "{dir}/fly.qrw", "{dir}/t.png"} << 2
                                       << QByteArray("from 1 to 1024");
    QTest::newRow("thumbnail without a number")
        << QStringList{"--thumbnail", "large", "{dir}/fly.qrw", "{dir}/t.png"} << 2 << QByteArray("from 1 to 1024");
    QTest::newRow("thumbnail twice") << QStringList{"--thumbnail", "128",           "--thumbnail",
                                                    "256",         "{dir}/fly.qrw", "{dir}/t.png"}
                                     << 2 << QByteArray("from 1 to 1024");
    QTest::newRow("thumbnail with the board's choices")
        << QStringList{"--thumbnail", "128", "--crop", "{dir}/fly.qrw", "{dir}/t.png"} << 2
        << QByteArray("--thumbnail takes none of the other options");
    QTest::newRow("thumbnail of a sheet")
        << QStringList{"--thumbnail", "128", "--sheet", "{dir}/fly.qrw", "{dir}/t.png"} << 2
        << QByteArray("none of the other options");
    QTest::newRow("thumbnails into a folder") << QStringList{"--thumbnail", "128", "-o", "{dir}/out", "{dir}/fly.qrw"}
                                              << 2 << QByteArray("none of the other options");
    QTest::newRow("thumbnail without its output")
        << QStringList{"--thumbnail", "128", "{dir}/fly.qrw"} << 2 << QByteArray("give one design and one output file");
    QTest::newRow("thumbnail of a text file") << QStringList{"--thumbnail", "128", "{dir}/notes.txt", "{dir}/t.png"}
                                              << 1 << QByteArray("notes.txt: not a Quobrint design file");
    QTest::newRow("thumbnail into a folder that is not there")
        << QStringList{"--thumbnail", "128", "{dir}/fly.qrw", "{dir}/none/t.png"} << 1 << QByteArray("cannot write");
    // Two designs of one name would write one picture: refused before any is.
    QTest::newRow("outputs that collide") << QStringList{"-o", "{dir}", "{dir}/fly.qrw", "{dir}/folder.qrw/fly.qrw"}
                                          << 2 << QByteArray("would both be written to");
    QTest::newRow("missing design") << QStringList{"{dir}/gone.qrw", "{dir}/a.png"} << 1
                                    << QByteArray("gone.qrw: no such file");
    QTest::newRow("folder as design") << QStringList{"{dir}/folder.qrw", "{dir}/a.svg"} << 1
                                      << QByteArray("folder.qrw: not a file");
    QTest::newRow("text file") << QStringList{"{dir}/notes.txt", "{dir}/a.png"} << 1
                               << QByteArray("notes.txt: not a Quobrint design file");
    QTest::newRow("shorter than the header")
        << QStringList{"{dir}/short.qrw", "{dir}/a.svg"} << 1 << QByteArray("short.qrw: not a Quobrint design file");
    QTest::newRow("cut short in the header words")
        << QStringList{"{dir}/cut.qrw", "{dir}/a.svg"} << 1 << QByteArray("cut.qrw: not a Quobrint design file");
    QTest::newRow("output folder missing")
        << QStringList{"{dir}/fly.qrw", "{dir}/none/a.png"} << 1 << QByteArray("cannot write");
    QTest::newRow("output is a folder") << QStringList{"{dir}/fly.qrw", "{dir}/taken.png"} << 1
                                        << QByteArray("cannot write");
    QTest::newRow("SVG output folder missing")
        << QStringList{"{dir}/fly.qrw", "{dir}/none/a.svg"} << 1 << QByteArray("cannot write");
}

void TestRenderCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    for (QString &a : args)
        a.replace("{dir}", dir_->path());
    // Hidden entries are listed too, as a temporary file may have a name that starts with a dot.
    // The same filter is used after the run, so the two lists are equal only if no name came or
    // went.
    const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    if (message.isEmpty() || exitCode == 2) {
        // The reason in one line, then how the command goes.
        QVERIFY2(r.err.startsWith("quobrint-render: "), r.err.constData());
        QVERIFY2(r.err.endsWith(kUsage), r.err.constData());
        // The usage text has four lines, so five line ends leave exactly one line for the reason.
        QCOMPARE(r.err.count('\n'), kUsage.count('\n') + 1);
        // An empty message is contained in any text, so rows without one pass here and are held to
        // the form of the output alone.
        QVERIFY2(r.err.contains(message), r.err.constData());
    } else {
        // One clear line, naming the program and the file.
        QVERIFY2(r.err.startsWith("quobrint-render: "), r.err.constData());
        QVERIFY2(r.err.contains(message), r.err.constData());
        // The reason must stand on the last line, where a user looks first. Trimming removes the
        // final newline, which would otherwise make the last piece empty.
        QVERIFY2(r.err.trimmed().split('\n').last().contains(message), r.err.constData());
    }
    // Nothing written, not even a part of a file or a temporary.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // The listing above does not look into subfolders, so the folder that was named as the output
    // is checked separately.
    QVERIFY(QDir(path("taken.png")).isEmpty());
}

// The design is refused while the output already exists. A renderer that opened its output before
// reading the design would have emptied the older picture.
void TestRenderCli::failureKeepsAnOlderOutput()
{
    QVERIFY(writeBytes(path("old.png"), "an older picture"));
    const Run r = run({path("notes.txt"), path("old.png")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(fileBytes(path("old.png")), QByteArray("an older picture"));
}

// The scale column chooses the branch in renders(): 0 means the output is read as SVG, any other
// value is the factor expected in the PNG's size. The rows without options expect scale 1.
void TestRenderCli::renders_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("scale"); // 0: SVG
    QTest::newRow("svg, white") << 0 << "out.svg" << QStringList{} << 0;
    QTest::newRow("svg, black, upper-case suffix") << 1 << "OUT.SVG" << QStringList{} << 0;
    QTest::newRow("png") << 0 << "out.png" << QStringList{} << 1;
    QTest::newRow("png, black, scale 1") << 1 << "out.png" << QStringList{"--scale", "1"} << 1;
    QTest::newRow("png, scale 2, option first") << 0 << "out.png" << QStringList{"--scale=2"} << 2;
    QTest::newRow("png, scale 4") << 1 << "out.png" << QStringList{"--scale", "4"} << 4;
    QTest::newRow("png, scale 3") << 0 << "out.png" << QStringList{"--scale", "3"} << 3;
    QTest::newRow("png, scale 8") << 1 << "out.png" << QStringList{"--scale", "8"} << 8;
}

void TestRenderCli::renders()
{
    QFETCH(int, background);
    QFETCH(QString, output);
    QFETCH(QStringList, options);
    QFETCH(int, scale);
    const DesignData d = sampleDesign(int16_t(background));
    QByteArray bytes;
    QVERIFY(writeDesignBytes(d, bytes));
    QVERIFY(writeBytes(path("in.qrw"), bytes));
    // The design as the program reads the file.
    DesignData read;
    QVERIFY(readDesignBytes(bytes, read));

    QStringList args = options.startsWith("--scale=") ? options : QStringList{};
    args << path("in.qrw") << path(output);
    if (!options.startsWith("--scale="))
        args << options;
    const Run r = run(args);
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(r.out.isEmpty());
    const QByteArray written = fileBytes(path(output));
    if (scale == 0) {
        QCOMPARE(written, designSvg(read));
        const SvgDocument doc = readSvg(written);
        QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
        QCOMPARE(doc.title, d.name);
        QCOMPARE(doc.elements.front().attr("fill"), background ? QStringLiteral("#000000") : QStringLiteral("#ffffff"));
    } else {
        QImage img;
        QVERIFY(img.loadFromData(written, "PNG"));
        QCOMPARE(img.size(), QSize(300 * scale, 200 * scale));
        QCOMPARE(img.convertToFormat(QImage::Format_RGB32),
                 designImage(read, scale).convertToFormat(QImage::Format_RGB32));
    }
}

// QT_QPA_PLATFORM goes as well as the display variables, because a test run may set it to a
// platform without a screen, and the renderer would then succeed for that reason alone.
void TestRenderCli::runsWithoutADisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    const Run r = run({path("fly.qrw"), path("nodisplay.png")}, env);
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QImage img;
    QVERIFY(img.load(path("nodisplay.png"), "PNG"));
    QCOMPARE(img.size(), QSize(300, 200));
}

void TestRenderCli::otherReadersDrawTheSvg_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::addColumn<int>("mostDiffering"); // of 60,000 pixels: anti-aliased edges
    // One pixel in 40, that is 1500, may differ for the small designs. The largest one has edges
    // nearly everywhere, so a quarter, 15000, is allowed there.
    QTest::newRow("a fly") << sampleDesign(0) << 300 * 200 / 40;
    QTest::newRow("a fly on black") << sampleDesign(1) << 300 * 200 / 40;
    QTest::newRow("the largest design") << fullDesign() << 300 * 200 / 4;
}

void TestRenderCli::otherReadersDrawTheSvg()
{
    // librsvg refuses documents of more than a million elements; the
    // program's SVG is drawn by it, and looks like the program's PNG.
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert is not installed (scripts/setup.sh installs librsvg2-bin)");
    QFETCH(DesignData, d);
    QFETCH(int, mostDiffering);
    QByteArray bytes;
    QVERIFY(writeDesignBytes(d, bytes));
    QVERIFY(writeBytes(path("d.qrw"), bytes));
    for (const char *out : {"d.svg", "d.png"}) {
        const Run r = run({path("d.qrw"), path(out)});
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }
    const QByteArray svg = fileBytes(path("d.svg"));
    // Each step a group holding its figures, a tail's fibres one path: far
    // below the readers' limit of a million elements.
    const qsizetype elements = svg.count('<') - svg.count("</");
    QVERIFY2(elements < 3 * (int(d.steps.size()) + 100), qPrintable(QString::number(elements)));

    QProcess p;
    p.start(rsvg, {path("d.svg"), QStringLiteral("-o"), path("rsvg.png")});
    QVERIFY(p.waitForFinished(240000));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    QImage drawn, program;
    QVERIFY(drawn.load(path("rsvg.png"), "PNG"));
    QVERIFY(program.load(path("d.png"), "PNG"));
    QCOMPARE(drawn.size(), QSize(300, 200));
    const int differing = differingPixels(drawn, program, 100);
    QVERIFY2(differing < mostDiffering, qPrintable(QString::number(differing)));
    // And not by accident: the board without the steps differs far more.
    DesignData empty = d;
    empty.steps.clear();
    QVERIFY(differingPixels(drawn, designImage(empty, 1), 100) > differing * 3 / 2);
}

void TestRenderCli::thumbnails_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("output");
    QTest::newRow("normal") << 0 << 128 << "t.png";
    QTest::newRow("large, black") << 1 << 256 << "t.png";
    QTest::newRow("x-large") << 0 << 512 << "t.png";
    QTest::newRow("xx-large, black") << 1 << 1024 << "t.png";
    // A file manager's own name for it, whatever it ends in.
    QTest::newRow("a name without a suffix") << 0 << 128 << "thumbnail-XXXXXX";
    QTest::newRow("a name of another kind") << 1 << 64 << "t.jpg";
}

void TestRenderCli::thumbnails()
{
    QFETCH(int, background);
    QFETCH(int, size);
    QFETCH(QString, output);
    QByteArray bytes;
    QVERIFY(writeDesignBytes(sampleDesign(int16_t(background)), bytes));
    QVERIFY(writeBytes(path("in.qrw"), bytes));
    DesignData read;
    QVERIFY(readDesignBytes(bytes, read));

    const Run r = run({"--thumbnail", QString::number(size), path("in.qrw"), path(output)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(r.out.isEmpty() && r.err.isEmpty());
    // A PNG by its bytes, the fly as the program draws its thumbnails.
    const QByteArray written = fileBytes(path(output));
    QVERIFY(written.startsWith("\x89PNG\r\n\x1a\n"));
    QImage img;
    QVERIFY(img.loadFromData(written, "PNG"));
    QCOMPARE(std::max(img.width(), img.height()), size);
    QVERIFY(img.hasAlphaChannel());
    QCOMPARE(img.convertToFormat(QImage::Format_ARGB32), designThumbnail(read, size));
    // Nothing else is left beside it.
    QCOMPARE(QDir(dir_->path()).entryList({output + "*", ".qb*"}, QDir::Files | QDir::Hidden), QStringList{output});
}

void TestRenderCli::help()
{
    // Every option is listed, and the version is the project's.
    const Run r = run({"--help"}, inLocale("C"));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(kUsage), r.out.constData());
    for (const char *option : {"--scale", "--no-grid", "--crop", "--smooth", "--sheet", "--white-boards",
                               "--thumbnail", "--output-dir", "--format", "--jobs", "--help", "--version"})
        QVERIFY2(r.out.contains(option), option);
    QVERIFY(r.err.isEmpty());
    const Run v = run({"--version"});
    QCOMPARE(v.exitCode, 0);
    QCOMPARE(v.out, QByteArray("quobrint-render " QUOBRINT_VERSION "\n"));
}

void TestRenderCli::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("missing"); // what a missing design is called
    QTest::addColumn<QByteArray>("helpStarts");
#ifndef Q_OS_WIN
    // Windows takes the language from the user's settings, not from LANG.
    QTest::newRow("Japanese") << QByteArray("ja_JP.UTF-8") << QByteArray("ファイルがありません")
                              << QByteArray("使い方: quobrint-render");
#endif
    QTest::newRow("English") << QByteArray("en_GB.UTF-8") << QByteArray("no such file")
                             << QByteArray("usage: quobrint-render");
    QTest::newRow("no locale") << QByteArray("C") << QByteArray("no such file") << QByteArray("usage: quobrint-render");
}

void TestRenderCli::speaksTheUsersLanguage()
{
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, missing);
    QFETCH(QByteArray, helpStarts);
    const Run r = run({path("gone.qrw"), path("a.png")}, inLocale(lang.constData()));
    QCOMPARE(r.exitCode, 1);
    // The whole of the error output is compared, so a second line, or a half-translated one, fails
    // too. The path is put into the local 8-bit encoding, as the renderer prints it.
    QCOMPARE(r.err, "quobrint-render: " + path("gone.qrw").toLocal8Bit() + ": " + missing + "\n");
    const Run h = run({"--help"}, inLocale(lang.constData()));
    QVERIFY2(h.out.startsWith(helpStarts), h.out.constData());
}

void TestRenderCli::manyDesignsIntoAFolder()
{
    // Good designs among a missing and a damaged one: each good one drawn as
    // the single-file form draws it, whatever the number of threads; each bad
    // one named on a line of its own; the status says not all succeeded.
    QStringList designs;
    for (int i = 0; i < 12; ++i) {
        DesignData d = sampleDesign(int16_t(i % 2));
        d.steps.resize(std::size_t(1 + i % 4));
        QByteArray bytes;
        QVERIFY(writeDesignBytes(d, bytes));
        const QString name = path(QStringLiteral("d%1.qrw").arg(i));
        QVERIFY(writeBytes(name, bytes));
        designs << name;
    }
    designs.insert(3, path("gone.qrw"));
    designs.insert(7, path("notes.txt"));
    for (const char *format : {"png", "svg", "pdf"}) {
        QMap<QString, QByteArray> firstRun;
        for (const char *jobs : {"1", "8"}) {
            const QString out = path(QStringLiteral("out-%1-%2").arg(format, jobs));
            const Run r = run(QStringList{"-o", out, "-f", format, "-j", jobs} + designs);
            QCOMPARE(r.exitCode, 1);
            const QList<QByteArray> lines = r.err.trimmed().split('\n');
            QCOMPARE(lines.size(), 2);
            QVERIFY2(r.err.contains(path("gone.qrw").toLocal8Bit() + ": no such file"), r.err.constData());
            QVERIFY2(r.err.contains(path("notes.txt").toLocal8Bit() + ": not a Quobrint design file"),
                     r.err.constData());
            const QStringList written = QDir(out).entryList(QDir::Files);
            QCOMPARE(written.size(), 12);
            for (int i = 0; i < 12; ++i) {
                const QString file = QStringLiteral("d%1.%2").arg(i).arg(QString::fromLatin1(format));
                const QByteArray bytes = undated(fileBytes(out + "/" + file));
                QVERIFY(!bytes.isEmpty());
                if (firstRun.isEmpty() || !firstRun.contains(file)) {
                    // The single-file form, once per design.
                    const Run single = run(
                        {path(QStringLiteral("d%1.qrw").arg(i)), path("single." + QString::fromLatin1(format))});
                    QCOMPARE(single.exitCode, 0);
                    QCOMPARE(bytes, undated(fileBytes(path("single." + QString::fromLatin1(format)))));
                    firstRun.insert(file, bytes);
                } else {
                    QCOMPARE(bytes, firstRun.value(file));
                }
            }
        }
    }
}

void TestRenderCli::progressOnATerminal()
{
    // On a terminal a line counts the designs done; elsewhere nothing does.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("script(1) from util-linux is needed to give the renderer a terminal");
    // The copy needs a name of its own, because two designs named alike would be refused for
    // writing the same picture.
    QVERIFY(QFile::copy(path("fly.qrw"), path("other.qrw")));
    QProcess p;
    // With -c, script runs the command on a terminal of its own. With -e it passes on the
    // command's exit code, which the check below relies on, and the typescript goes to /dev/null.
    // The command passes through a shell, hence the quotes around the paths.
    p.start(script, {QStringLiteral("-qec"),
                     QStringLiteral("'%1' -o '%2' -j 1 '%3' '%4'")
                         .arg(QStringLiteral(QUOBRINT_RENDER_BIN), path("tty"), path("fly.qrw"), path("other.qrw")),
                     QStringLiteral("/dev/null")});
    QVERIFY(p.waitForFinished(60000));
    const QByteArray shown = p.readAllStandardOutput();
    QCOMPARE(p.exitCode(), 0);
    // Two designs on one thread must show both counts. The terminal carries output and errors
    // together, so it does not matter here which of them the progress uses.
    QVERIFY2(shown.contains("1/2") && shown.contains("2/2"), shown.constData());
    const Run quiet = run({"-o", path("pipe"), path("fly.qrw"), path("other.qrw")});
    QCOMPARE(quiet.exitCode, 0);
    QVERIFY(quiet.err.isEmpty());
    // No format is given, so this also fixes PNG as the default. The entries are listed by name,
    // so fly.png comes first.
    QCOMPARE(QDir(path("pipe")).entryList(QDir::Files), (QStringList{"fly.png", "other.png"}));
}

void TestRenderCli::picturesGiveTheirDesignBack()
{
    // .qrw -> picture -> .qrw, byte for byte as saving wrote it; a picture
    // without a design is refused as any foreign file.
    const QByteArray saved = fileBytes(path("fly.qrw"));
    for (const char *picture : {"shared.png", "shared.svg"}) {
        QCOMPARE(run({path("fly.qrw"), path(picture)}).exitCode, 0);
        const Run back = run({path(picture), path("back.qrw")});
        QVERIFY2(back.exitCode == 0, back.err.constData());
        QCOMPARE(fileBytes(path("back.qrw")), saved);
        // And the picture draws as the design does.
        QCOMPARE(run({path(picture), path("again.png")}).exitCode, 0);
        QCOMPARE(run({path("fly.qrw"), path("direct.png")}).exitCode, 0);
        QCOMPARE(fileBytes(path("again.png")), fileBytes(path("direct.png")));
    }
    QImage plain(30, 20, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QVERIFY(plain.save(path("plain.png"), "PNG"));
    const Run r = run({path("plain.png"), path("x.qrw")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("plain.png: not a Quobrint design file (the picture carries no design)"),
             r.err.constData());
    QVERIFY(!QFileInfo::exists(path("x.qrw")));
}

void TestRenderCli::recipesRideAlong()
{
    // A design with a recipe goes through copies and pictures byte for byte,
    // and draws as the same design without it.
    DesignData d = sampleDesign(1);
    d.extras.hook = QStringLiteral("TMC 100 #14");
    d.extras.steps = {{QStringLiteral("ﾃﾞﾝﾊﾞｲﾙ 6/0"), QStringLiteral("3 回")}};
    QByteArray bytes, plain;
    QVERIFY(writeDesignBytes(d, bytes));
    QCOMPARE(bytes.left(5), QByteArray("QRW20"));
    d.extras = DesignExtras();
    QVERIFY(writeDesignBytes(d, plain));
    QVERIFY(writeBytes(path("recipe.qrw"), bytes));
    QVERIFY(writeBytes(path("plain.qrw"), plain));
    for (const char *through : {"copy.qrw", "shared.png", "shared.svg"}) {
        const Run there = run({path("recipe.qrw"), path(through)});
        QVERIFY2(there.exitCode == 0, there.err.constData());
        const Run back = run({path(through), path("back.qrw")});
        QVERIFY2(back.exitCode == 0, back.err.constData());
        QCOMPARE(fileBytes(path("back.qrw")), bytes);
    }
    QCOMPARE(run({path("recipe.qrw"), path("recipe.png")}).exitCode, 0);
    QCOMPARE(run({path("plain.qrw"), path("plain.png")}).exitCode, 0);
    const QImage drawn(path("recipe.png"));
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, QImage(path("plain.png")));
}

void TestRenderCli::optionsAsTheExportDrawsThem_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<PictureOptions>("options");
    const auto opts = pictureOptions;
    QTest::newRow("png, no grid") << "o.png" << QStringList{"--no-grid"} << opts(1, false, false, false);
    QTest::newRow("png, cropped at 3") << "o.png" << QStringList{"--crop", "--scale", "3"}
                                       << opts(3, true, true, false);
    QTest::newRow("png, smooth at 2") << "o.png" << QStringList{"--smooth", "--scale=2"} << opts(2, true, false, true);
    QTest::newRow("svg at 2, cropped, no grid")
        << "o.svg" << QStringList{"--scale", "2", "--crop", "--no-grid"} << opts(2, false, true, false);
    QTest::newRow("pdf") << "o.pdf" << QStringList{} << opts(1, true, false, false);
    QTest::newRow("pdf at 4, cropped") << "o.pdf" << QStringList{"--crop", "--scale", "4"}
                                       << opts(4, true, true, false);
}

void TestRenderCli::optionsAsTheExportDrawsThem()
{
    // The command line writes what the program's own export writes with the
    // same choices.
    QFETCH(QString, output);
    QFETCH(QStringList, args);
    QFETCH(PictureOptions, options);
    const Run r = run(args + QStringList{path("fly.qrw"), path(output)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    DesignData read;
    QVERIFY(readDesignFile(path("fly.qrw"), read));
    PictureFormat format = PictureFormat::Png;
    QVERIFY(pictureFormatOf(QFileInfo(output).suffix(), format));
    const QString expected = path("expected." + QFileInfo(output).suffix());
    QVERIFY(exportPicture(expected, format, read, options));
    if (format == PictureFormat::Pdf)
        QCOMPARE(undated(fileBytes(path(output))), undated(fileBytes(expected)));
    else
        QCOMPARE(fileBytes(path(output)), fileBytes(expected));
}

void TestRenderCli::sheets()
{
    // --sheet writes what the file menu's sheet command writes: one document
    // for PDF and SVG, a file a page for PNG; one design or a folder of them.
    DesignData read;
    QVERIFY(readDesignFile(path("fly.qrw"), read));
    for (const char *name : {"sheet.pdf", "sheet.svg", "sheet.html"}) {
        const Run r = run({"--sheet", path("fly.qrw"), path(name)});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString expected = path(QStringLiteral("expected-") + QLatin1String(name));
        QVERIFY(writeSheet(expected, *sheetFormatOf(expected), read, nullptr));
        QCOMPARE(undated(fileBytes(path(name))), undated(fileBytes(expected)));
    }
    const Run png = run({"--sheet", path("fly.qrw"), path("pages.png")});
    QVERIFY2(png.exitCode == 0, png.err.constData());
    const QStringList pages = sheetPagePaths(path("pages.png"), sheetPageCount(read));
    QVERIFY(!pages.isEmpty());
    for (const QString &page : pages) {
        QImage img;
        QVERIFY2(img.load(page, "PNG"), qPrintable(page));
    }
    QVERIFY(!QFileInfo::exists(path("pages.png")));

    // A file whose name reads as the thumbnail's option, given after "--",
    // is a design like any other, and its sheet has all its text.
    QVERIFY(QFile::copy(path("fly.qrw"), path("--thumbnail=64")));
    // Started in the test's folder, as the program inherits it on every system.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    const Run named = run({"--sheet", "--", "--thumbnail=64", "named.pdf"});
    QDir::setCurrent(before);
    QVERIFY2(named.exitCode == 0, named.err.constData());
    QCOMPARE(undated(fileBytes(path("named.pdf"))), undated(fileBytes(path("sheet.pdf"))));

    const Run batch = run({"-o", path("sheets"), "-f", "pdf", "--sheet", path("fly.qrw"), path("gone.qrw")});
    QCOMPARE(batch.exitCode, 1);
    QCOMPARE(undated(fileBytes(path("sheets/fly.pdf"))), undated(fileBytes(path("sheet.pdf"))));
    QVERIFY2(batch.err.contains("gone.qrw: no such file"), batch.err.constData());

    // A page read back as the design it shows, and a folder of pages.
    const Run back = run({path("sheet.html"), path("back.qrw")});
    QVERIFY2(back.exitCode == 0, back.err.constData());
    QCOMPARE(fileBytes(path("back.qrw")), savedDesignBytes(read));
    const Run pages2 = run({"-o", path("pages"), "-f", "html", "--sheet", path("fly.qrw")});
    QVERIFY2(pages2.exitCode == 0, pages2.err.constData());
    QCOMPARE(fileBytes(path("pages/fly.html")), fileBytes(path("sheet.html")));

    // On white: as writeSheet draws it with the option; the design stays.
    DesignData black = read;
    black.background = 1;
    QVERIFY(writeFileAtomically(path("black.qrw"), savedDesignBytes(black)));
    SheetOptions white;
    white.whiteBoards = true;
    for (const char *name : {"white.svg", "white.html"}) {
        const Run r = run({"--sheet", "--white-boards", path("black.qrw"), path(name)});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString expected = path(QStringLiteral("expected-") + QLatin1String(name));
        QVERIFY(writeSheet(expected, *sheetFormatOf(expected), black, nullptr, nullptr, white));
        QCOMPARE(fileBytes(path(name)), fileBytes(expected));
        const QString asIs = path(QStringLiteral("as-is-") + QLatin1String(name));
        QVERIFY(writeSheet(asIs, *sheetFormatOf(asIs), black, nullptr));
        QVERIFY(fileBytes(path(name)) != fileBytes(asIs));
    }
}

void TestRenderCli::outputOverAGivenDesignIsRefused_data()
{
    // Arguments with {dir} for the test folder, where pic.png is a picture
    // drawn at 4x, cropped, carrying its design.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("into the picture's own folder") << QStringList{"-o", "{dir}", "{dir}/pic.png"};
    QTest::newRow("a folder named another way") << QStringList{"-o", "{dir}/sub/..", "{dir}/pic.png"};
#ifndef Q_OS_WIN
    // (Links on Windows need a privilege a test does not have.)
    QTest::newRow("through a link to its folder") << QStringList{"-o", "{dir}/here", "{dir}/pic.png"};
    QTest::newRow("a link in the folder to the picture") << QStringList{"-o", "{dir}/linked", "{dir}/pic.png"};
#endif
    QTest::newRow("the picture under a second name") << QStringList{"-o", "{dir}/hard", "{dir}/pic.png"};
    QTest::newRow("as svg, an svg given") << QStringList{"-o", "{dir}", "-f", "svg", "{dir}/fly.qrw", "{dir}/pic.svg"};
    // pic.qrw's sheet would be written to pic-1.png, pic-2.png...
    QTest::newRow("a page of a sheet") << QStringList{"-o",      "{dir}",           "-f",           "png",
                                                      "--sheet", "{dir}/pic-1.png", "{dir}/pic.qrw"};
}

// A folder's output named after each design may be one of the designs given
// (a picture carries its design): replaced, the picture would be lost. The
// command is refused before anything is written.
void TestRenderCli::outputOverAGivenDesignIsRefused()
{
    QFETCH(QStringList, args);
    QCOMPARE(run({"--crop", "--scale", "4", path("fly.qrw"), path("pic.png")}).exitCode, 0);
    QCOMPARE(run({path("fly.qrw"), path("pic.svg")}).exitCode, 0);
    QVERIFY(QFile::copy(path("fly.qrw"), path("pic.qrw")));
    QVERIFY(QFile::copy(path("pic.png"), path("pic-1.png")));
    QVERIFY(QDir(dir_->path()).mkdir("sub") && QDir(dir_->path()).mkdir("linked") && QDir(dir_->path()).mkdir("hard"));
#ifdef Q_OS_WIN
    QVERIFY(CreateHardLinkW(QDir::toNativeSeparators(path("hard/pic.png")).toStdWString().c_str(),
                            QDir::toNativeSeparators(path("pic.png")).toStdWString().c_str(), nullptr));
#else
    QVERIFY(QFile::link(dir_->path(), path("here")));
    QVERIFY(QFile::link(path("pic.png"), path("linked/pic.png")));
    QCOMPARE(
        ::link(QFile::encodeName(path("pic.png")).constData(), QFile::encodeName(path("hard/pic.png")).constData()), 0);
#endif
    for (QString &a : args)
        a.replace("{dir}", dir_->path());
    const auto everything = [this] {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir_->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            files.insert(f, QFileInfo(f).isSymLink() ? QFile::encodeName(QFileInfo(f).symLinkTarget()) : fileBytes(f));
        }
        return files;
    };
    const QMap<QString, QByteArray> before = everything();
    const Run r = run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith("quobrint-render: ") && r.err.contains("would be written over the design"),
             r.err.constData());
    QVERIFY2(r.err.endsWith(kUsage), r.err.constData());
    QCOMPARE(everything(), before);

    // The same designs into a folder of their own are drawn.
    QStringList elsewhere = args;
    elsewhere[1] = path("elsewhere");
    const Run fine = run(elsewhere);
    QVERIFY2(fine.exitCode == 0, fine.err.constData());
}

void TestRenderCli::linesWriteOutWhatCouldMislead_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("there"); // a text file there, or nothing
    QTest::newRow("one design, missing") << false << false;
    QTest::newRow("one design, not a design") << false << true;
    QTest::newRow("into a folder, missing") << true << false;
    QTest::newRow("into a folder, not a design") << true << true;
}

// A name's control characters would reach the terminal (ESC starts its
// commands) and its direction marks would turn its text around: the lines
// write them out.
void TestRenderCli::linesWriteOutWhatCouldMislead()
{
    QFETCH(bool, batch);
    QFETCH(bool, there);
#ifdef Q_OS_WIN
    // No Windows file name holds ESC or BEL; the C1 control and the direction mark it may.
    const QString name = path(QString::fromUtf8("a\u202Egpj\u009b2J.qrw"));
    const QByteArray shown = (dir_->path() + QStringLiteral("/a\\u202Egpj\\x9B2J.qrw")).toUtf8();
#else
    const QString name = path(QString::fromUtf8("a\u202Egpj\x1b]0;owned\x07\u009b2J.qrw"));
    const QByteArray shown = (dir_->path() + QStringLiteral("/a\\u202Egpj\\x1B]0;owned\\x07\\x9B2J.qrw")).toUtf8();
#endif
    if (there)
        QVERIFY(writeBytes(name, "not a design\n"));
    const Run r = run(batch ? QStringList{"-o", path("out"), name} : QStringList{name, path("out.png")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(shown + (there ? ": not a Quobrint design file" : ": no such file")), r.err.constData());
    for (const QByteArray &raw :
         {QByteArray("\x1b"), QByteArray("\x07"), QByteArray("\xe2\x80\xae"), QByteArray("\xc2\x9b")})
        QVERIFY2(!r.err.contains(raw), r.err.toHex(' ').constData());
}

void TestRenderCli::unreadableDesignSaysWhy_data()
{
    QTest::addColumn<QString>("denied");     // what the user may not enter or read
    QTest::addColumn<QByteArray>("message"); // {dir}: the test folder
    QTest::newRow("the design itself") << "locked/fly.qrw"
                                       << QByteArray("{dir}/locked/fly.qrw: cannot be read (Permission denied)");
    QTest::newRow("its folder")
        << "locked" << QByteArray("{dir}/locked/fly.qrw: cannot be read: the folder {dir}/locked may not be searched");
}

// A design the user may not read is there: the renderer says so, and why,
// not that there is no such file. Run as a user whom permissions refuse.
void TestRenderCli::unreadableDesignSaysWhy()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no mode bits to refuse a reader with, nor a user to become");
#else
    QFETCH(QString, denied);
    QFETCH(QByteArray, message);
    QVERIFY(QDir(dir_->path()).mkdir("locked"));
    QVERIFY(QDir(dir_->path()).mkdir("out"));
    QVERIFY(QFile::copy(path("fly.qrw"), path("locked/fly.qrw")));
    QVERIFY(searchableByAll(dir_->path()));
    QCOMPARE(::chmod(QFile::encodeName(path("out")).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(path(denied)).constData(), 0), 0);
    const bool root = ::geteuid() == 0;
    const Run r = run({"-o", path("out"), path("locked/fly.qrw")}, QProcessEnvironment::systemEnvironment(), [root] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
    });
    ::chmod(QFile::encodeName(path(denied)).constData(), 0700);
    QVERIFY2(r.exitCode == 1, r.err.constData());
    QCOMPARE(r.err, "quobrint-render: " + message.replace("{dir}", dir_->path().toUtf8()) + '\n');
    QVERIFY(QDir(path("out")).isEmpty());
#endif
}

QTEST_MAIN(TestRenderCli)
#include "test_render_cli.moc"
