// Sample designs drawn as stored reference pictures show them: the drawing
// calls of renderDesign, the PNG at two scales, the board on a painter as
// paper gets it, the board of a design window that opened the file, and the
// previews of the hackle and tail dialogs. Any change to what the program
// draws shows up here as a difference from the stored files.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtTest>

#include "ui/state/SharedState.h"
#include "core/design/DesignFile.h"
#include "core/design/DesignRender.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "core/raster/ImageSurface.h"
#include "core/vector/PainterSurface.h"
#include "ui/elements/HackleDialog.h"
#include "ui/elements/TailDialog.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#include "support/RecordingSurface.h"

namespace {
// The root comes from the environment at run time, so the same binary can be pointed at another
// data directory. With the variable unset, QDir falls back to the working directory and the load
// fails in the calling check, which prints the full path.
QString referencePath(const QString &name)
{
    return QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath(QStringLiteral("reference/") + name);
}

// Takes the steps by value and moves them in, so a list built in the call is not copied. Every
// sample gets the same name; only background and steps tell them apart.
DesignData design(int16_t background, std::vector<STEPREC> steps)
{
    DesignData d;
    d.name = QStringLiteral("sample");
    d.background = background;
    d.steps = std::move(steps);
    return d;
}

// One spread value fills both the fourth and fifth fields, so these tails have equal upper and
// lower values. The defaults give five fibres; tails() passes 25, 60 and 190 instead.
STEPREC tail(int16_t style, int16_t count = 5, int16_t spread = 20, int16_t length = 100)
{
    return stepRecord({2, 1500, 1500, spread, spread, length, 230, 200, 0, style, count});
}

// The four tails share the origin 1500,1500 and differ only in style, and the steps starting with
// 11 and 7 differ in that first number alone. A change in one of these shows against its twin.
std::vector<STEPREC> everyKind()
{
    return {stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}),
            stepRecord({0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 20, 2}),
            stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}),
            stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}),
            stepRecord({1, 2000, 1400, 2599, 1650, 0, 200, 0, 0, 1, 0}),
            stepRecord({1, 2000, 1400, 2599, 1650, 0, 0, 0, 200, 2, 0}),
            stepRecord({7, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}),
            tail(0),
            tail(1),
            tail(2),
            tail(3)};
}

std::vector<STEPREC> hackles()
{
    return {stepRecord({0, 1000, 1400, 1799, 1600, 0, 200, 0, 0, 30, 2}), // clamped at the bend
            stepRecord({0, 3000, 1300, 3599, 1700, 0, 0, 120, 0, 45, 1}), // clamped at the eye
            stepRecord({0, 2599, 1800, 2000, 1200, 0, 0, 0, 200, 90, 3}), // corners reversed, flat
            stepRecord({0, 2000, 1300, 2599, 1900, 0, 90, 90, 0, 0, 30}), // off centre, upright
            stepRecord({0, 2000, 1000, 2500, 1400, 0, 255, 0, 0, 30, 2}), // misses the shank
            stepRecord({0, 2200, 1500, 2200, 1500, 0, 0, 0, 0, 30, 2})};  // a click on the shank
}

// Order is part of this sample: the first and last steps use the same corners and the same shape
// 3, once before the other bodies and once after them. Moving either step changes what is tested
// and calls for new reference files.
std::vector<STEPREC> bodies()
{
    return {stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0}), // box before any oval
            stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0}),
            stepRecord({1, 2000, 1000, 2199, 2000, 0, 250, 120, 0, 0, 0}), // taller than wide
            stepRecord({1, 2000, 1000, 2199, 2000, 0, 0, 120, 250, 1, 0}),
            stepRecord({1, 1000, 1400, 1349, 1600, 0, 255, 255, 0, 3, 0}), // a span of 0
            stepRecord({1, 1000, 1400, 1349, 1600, 0, 255, 255, 0, 0, 0}),
            stepRecord({1, 3100, 1450, 3700, 1550, 0, 0, 200, 200, 2, 0}),
            stepRecord({1, 2500, 1450, 2800, 1520, 0, 90, 0, 90, 9, 0}), // a shape from elsewhere
            stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 200, 200, 3, 0})};
}

// The last step puts 32767, the largest int16_t, in both spreads and the length, so any sum with
// them has to be worked out in a wider type.
std::vector<STEPREC> tails()
{
    return {tail(0, 25, 60, 190),
            tail(1, 25, 60, 190),
            tail(2, 25, 60, 190),
            tail(3, 25, 60, 190),
            stepRecord({2, 5000, -100, 30, 30, 100, 0, 0, 255, 0, 7}), // origin off the board
            stepRecord({2, 3000, 2500, 30, 30, 60, 255, 0, 0, 3, 1}),  // one fibre
            stepRecord({2, 3000, 500, 30, 30, 60, 255, 0, 0, 2, 0}),   // none
            stepRecord({2, 3000, 800, 30, 30, 60, 255, 0, 0, 6, 5}),   // a style from elsewhere
            stepRecord({2, 2000, 2000, 32767, 32767, 32767, 0, 90, 0, 1, 19})};
}

// If the file cannot be opened, the design comes back without steps. designs() checks for that
// first, so a missing input fails there and not as a puzzling picture difference.
DesignData foreign()
{
    QFile f(QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA"))
                .absoluteFilePath(QStringLiteral("fuzz/designfile-timeout-many-curved-fibres.qrw")));
    DesignData d;
    if (f.open(QIODevice::ReadOnly))
        readDesignBytes(f.readAll(), d);
    return d;
}

// The name serves both as the test row's tag and as the stem of the stored file names, so renaming
// a sample means renaming its files too.
struct Sample {
    const char *name;
    DesignData design;
    // False for the tails and the foreign file, which therefore have pictures but no .calls.txt
    // file.
    bool calls; // the drawing calls are few enough to keep as text
};

std::vector<Sample> samples()
{
    return {{"every-kind-white", design(0, everyKind()), true},
            {"every-kind-black", design(1, everyKind()), true},
            {"hackles", design(0, hackles()), true},
            {"bodies-black", design(1, bodies()), true},
            {"tails", design(0, tails()), false},
            {"foreign-file", foreign(), false}};
}

// Draws through a scaled QPainter instead of an image surface, which exercises the path used for
// paper.
QImage onPaper(const DesignData &d)
{
    QImage page(300, 200, QImage::Format_RGB32);
    // A colour no sample design uses, so any part of the page the board leaves unpainted stands
    // out in the comparison.
    page.fill(Qt::magenta);
    QPainter p(&page);
    // Fifteen board units become one pixel, so the 300 by 200 page covers 4500 by 3000 units and
    // the point 2400,1500 lands on pixel 160,100.
    p.scale(1.0 / 15, 1.0 / 15);
    PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, d);
    // The painter must let go of the image before it is returned, since a QImage should not be
    // handed on while still being painted.
    p.end();
    return page;
}

// The added newline makes the text end as the stored file does; after splitting, both lists then
// close with an empty entry and their sizes agree.
QString calls(const DesignData &d)
{
    RecordingSurface rec(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(rec, d);
    return rec.dump() + QLatin1Char('\n');
}

// A failed QVERIFY2 returns from this helper only, by default, so the caller carries on and one
// run can report several differing pictures.
void checkImage(const QImage &actual, const QString &file)
{
    const QString path = referencePath(file);
    QImage expected;
    QVERIFY2(expected.load(path, "PNG"), qPrintable(path));
    const QString diff = imageDifference(actual, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(file + QStringLiteral(": ") + diff));
}

// Stops at the first differing line and names it, counting from 1. The file is read without text
// conversion, so stored files need bare line feeds: a carriage return would count as a difference.
void checkText(const QString &actual, const QString &file)
{
    const QString path = referencePath(file);
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        QVERIFY2(got[i] == want[i],
                 qPrintable(QStringLiteral("%1 line %2: %3 instead of %4").arg(file).arg(i + 1).arg(got[i], want[i])));
    // Compared last, so a length mismatch is reported only when all the shared lines agree.
    QCOMPARE(got.size(), want.size());
}
} // namespace

// Lets a DesignData travel through a test table column and QFETCH. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DesignData)

class TestReferencePictures : public QObject {
    Q_OBJECT
private slots:
    void designs_data();
    void designs();
    // Qt Test pairs a test with its data slot by name, so this forwards to the same rows;
    // openedWindows() simply leaves the withCalls column unread.
    void openedWindows_data() { designs_data(); }
    void openedWindows();
    void hacklePreviews_data();
    void hacklePreviews();
    void tailPreviews_data();
    void tailPreviews();
};

void TestReferencePictures::designs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<DesignData>("d");
    QTest::addColumn<bool>("withCalls");
    for (const Sample &s : samples())
        QTest::newRow(s.name) << QString::fromLatin1(s.name) << s.design << s.calls;
}

void TestReferencePictures::designs()
{
    QFETCH(QString, name);
    QFETCH(DesignData, d);
    QFETCH(bool, withCalls);
    QVERIFY(!d.steps.empty());
    if (withCalls)
        checkText(calls(d), name + QStringLiteral(".calls.txt"));
    checkImage(designImage(d, 1), name + QStringLiteral(".1x.png"));
    checkImage(designImage(d, 2), name + QStringLiteral(".2x.png"));
    checkImage(onPaper(d), name + QStringLiteral(".paper.png"));
}

// Takes a design through a full round trip: written to bytes, saved, opened by the menu action,
// then drawn by the window. The result must equal the same .1x.png that designs() checks, so
// saving, loading and the window may not alter a pixel.
void TestReferencePictures::openedWindows()
{
    QFETCH(QString, name);
    QFETCH(DesignData, d);
    RunningProgram program;
    QTemporaryDir dir;
    QByteArray bytes;
    QVERIFY(writeDesignBytes(d, bytes));
    const QString path = dir.filePath(QStringLiteral("sample.qrw"));
    writeAll(path, bytes);
    // Stands in for the user's choice in the file dialog, and must be set before the action is
    // triggered. The path is captured by value.
    CommonDialog::setHook([path](CommonDialog::Mode, const CommonDialog &) { return std::optional<QString>(path); });
    QAction *open = menuItem(QStringLiteral("ﾃﾞｻﾞｲﾝを開く(&O)"));
    QVERIFY(open);
    open->trigger();
    CommonDialog::setHook(nullptr);
    FOOK *opened = DESIGNFORM[CURDESIGN];
    QVERIFY(opened && CURDESIGN == 1);
    QImage expected;
    QVERIFY(expected.load(referencePath(name + QStringLiteral(".1x.png")), "PNG"));
    const QString diff = imageDifference(opened->Picture1->image(), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestReferencePictures::hacklePreviews_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("pitch");
    QTest::newRow("start values") << 5.f << 2;
    QTest::newRow("wide and sparse") << 45.f << 7;
    QTest::newRow("flat and dense") << 90.f << 1;
}

void TestReferencePictures::hacklePreviews()
{
    QFETCH(float, angle);
    QFETCH(int, pitch);
    // Comes before the two assignments so that they are not reset, and the dialog is built after
    // them so that it starts from the row's values.
    setStartupParameters();
    HACKLEANGLE = angle;
    HACKLEPITCH = int16_t(pitch);
    HackleDialog d(nullptr);
    QVERIFY(showActive(&d));
    // An angle of 5 and a pitch of 2 give hackle-dialog-5-2.angle.png and
    // hackle-dialog-5-2.spacing.png.
    const QString stem = QStringLiteral("hackle-dialog-%1-%2").arg(angle).arg(pitch);
    checkImage(d.Picture1->image(), stem + QStringLiteral(".angle.png"));
    checkImage(d.Picture2->image(), stem + QStringLiteral(".spacing.png"));
}

void TestReferencePictures::tailPreviews_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("count");
    // Two rows for each style from 0 to 3, eight in all.
    for (int style = 0; style < 4; ++style) {
        QTest::addRow("style %d, start values", style) << style << 3;
        QTest::addRow("style %d, many fibres", style) << style << 25;
    }
}

void TestReferencePictures::tailPreviews()
{
    QFETCH(int, style);
    QFETCH(int, count);
    setStartupParameters();
    TAILSTYLE = int16_t(style);
    TAILCOUNT = int16_t(count);
    // Only the rows with 25 fibres get here; those with 3 keep the length and angles set by
    // setStartupParameters().
    if (count > 3) {
        TAILLENGTH = 150;
        TAILUPPER = 45;
        TAILLOWER = 20;
    }
    TailDialog d(nullptr);
    QVERIFY(showActive(&d));
    checkImage(d.Picture1->image(), QStringLiteral("tail-dialog-%1-%2.png").arg(style).arg(count));
}

// Supplies a main that creates the application object before any test runs, which the dialogs and
// windows need. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestReferencePictures)
#include "test_reference_pictures.moc"
