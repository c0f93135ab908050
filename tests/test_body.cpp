// DRAWBODY: the four shapes on the shank, the rectangle left for the step,
// each shape filled in its own colour, and foreign inputs.
#include <QtTest>
#include "core/raster/ImageSurface.h"
#include "ui/elements/Renderers.h"
#include "support/BoardGeometry.h"
#include "support/RecordingSurface.h"

using Calls = std::vector<SurfaceCall>;
// Lets a list of calls be a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(Calls)

namespace {
// Red in the low byte and green in the next: 150 + 19200 = 19350. It must agree with the DRAWRGB
// values that init sets; blue is 0 and adds nothing.
constexpr double kColour = 150 + 256 * 75;
// -π/2 and -3π/2 in radians. Their order picks the half: from kUp to kDown is the half left of the
// centre, from kDown to kUp the one right of it.
constexpr double kUp = -1.5707963, kDown = -4.7123889;
SurfaceCall call(const char *name, std::vector<double> args)
{
    return SurfaceCall{QString::fromLatin1(name), std::move(args)};
}
} // namespace

// DRAWBODY takes its input from shared variables (the drag, BODYSHAPE and DRAWRGB), writes the
// trimmed rectangle back into the drag and returns true when it refuses to draw. The tests set
// those variables, call it, and look at the calls or pixels, the list and the words left behind.
class TestBody : public QObject {
    Q_OBJECT
private slots:
    void init();
    void shapes_data();
    void shapes();
    void rectangleTakesItsOwnColour();
    void listsEachBody();
};

// The shared variables outlive a row, and DRAWBODY changes some of them. Clearing comes first,
// since it would otherwise wipe the geometry and colour set after it.
void TestBody::init()
{
    clearSharedState();
    setBoardGeometry();
    DRAWRGB[0] = 150;
    DRAWRGB[1] = 75;
    DRAWRGB[2] = 0;
}

// "drag" is X1, Y1, X2, Y2 as the mouse left them and "words" the same four after the call. In
// these rows the shank runs from 1350 (the bend) to 3300 (the eye) along the line y = 1500.
void TestBody::shapes_data()
{
    QTest::addColumn<QVector<int>>("drag");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<Calls>("expected");
    QTest::addColumn<QVector<int>>("words");
    using V = QVector<int>;
    const double c = kColour;
    // The right edge comes back one higher, 2599 as 2600, while the bottom stays at 1650.
    const V worked{2000, 1400, 2600, 1650};
    // A rectangle is filled in its own colour, as the ovals are.
    const auto box = [c](std::vector<double> corners) {
        corners.push_back(c);
        return Calls{call("setFillColor", {c}), call("LineBox", std::move(corners))};
    };

    // The shape is centred on the shank line, not on the drag. The half-height is the larger
    // distance from 1500 plus 2: 100 above and 150 below give 152. Half the width is 300, so the
    // aspect is 152 / 300 = 0.50667.
    QTest::newRow("oval") << V{2000, 1400, 2599, 1650} << 0 << false
                          << Calls{call("setFillColor", {c}), call("Circle", {2300, 1500, 300, c, 0.50667})} << worked;
    // A half-oval has its centre on the flat edge and the whole width, 600, as its radius, so the
    // aspect halves: 152 / 600 = 0.25333.
    QTest::newRow("flat on the right") << V{2000, 1400, 2599, 1650} << 1 << false
                                       << Calls{call("setFillColor", {c}),
                                                call("CircleArc", {2600, 1500, 600, c, kUp, kDown, 0.25333})}
                                       << worked;
    QTest::newRow("flat on the left") << V{2000, 1400, 2599, 1650} << 2 << false
                                      << Calls{call("setFillColor", {c}),
                                               call("CircleArc", {2000, 1500, 600, c, kDown, kUp, 0.25333})}
                                      << worked;
    QTest::newRow("rectangle") << V{2000, 1400, 2599, 1650} << 3 << false << box({2000, 1348, 2600, 1652}) << worked;
    // The corners are put in order before the one is added, so this drag gives the same words and
    // box as the row above.
    QTest::newRow("rectangle, reversed drag")
        << V{2599, 1650, 2000, 1400} << 3 << false << box({2000, 1348, 2600, 1652}) << worked;

    const V tall{2000, 1000, 2200, 2000};
    // Taller than wide: the radius stays half the width, 100, and the height goes into the aspect,
    // (500 + 2) / 100 = 5.02.
    QTest::newRow("tall oval") << V{2000, 1000, 2199, 2000} << 0 << false
                               << Calls{call("setFillColor", {c}), call("Circle", {2100, 1500, 100, c, 5.02})} << tall;
    QTest::newRow("tall half-oval") << V{2000, 1000, 2199, 2000} << 1 << false
                                    << Calls{call("setFillColor", {c}),
                                             call("CircleArc", {2200, 1500, 200, c, kUp, kDown, 2.51})}
                                    << tall;
    QTest::newRow("tall half-oval, flat on the left")
        << V{2000, 1000, 2199, 2000} << 2 << false
        << Calls{call("setFillColor", {c}), call("CircleArc", {2000, 1500, 200, c, kDown, kUp, 2.51})} << tall;
    QTest::newRow("tall rectangle") << V{2000, 1000, 2199, 2000} << 3 << false << box({2000, 998, 2200, 2002}) << tall;
    // A drag with no height still gives a box 4 high, from the 2 added on either side.
    QTest::newRow("flat on the shank line")
        << V{2000, 1500, 2199, 1500} << 3 << false << box({2000, 1498, 2200, 1502}) << V{2000, 1500, 2200, 1500};
    // The left edge moves from 1000 to 1350 and the right one becomes 1801. The centre is then
    // 3151 / 2 = 1575.5 and the radius 451 / 2 = 225.5.
    QTest::newRow("clamped at the bend") << V{1000, 1400, 1800, 1600} << 0 << false
                                         << Calls{call("setFillColor", {c}),
                                                  call("Circle", {1575.5, 1500, 225.5, c, 102 / 225.5})}
                                         << V{1350, 1400, 1801, 1600};
    QTest::newRow("clamped at the eye") << V{3000, 1400, 3599, 1600} << 3 << false << box({3000, 1398, 3300, 1602})
                                        << V{3000, 1400, 3300, 1600};

    // A drag wholly off the shank is refused before it is clamped: the words show the added one,
    // 1201, but the left edge still at 500.
    QTest::newRow("wholly left") << V{500, 1400, 1200, 1600} << 0 << true << Calls{} << V{500, 1400, 1201, 1600};
    QTest::newRow("wholly right") << V{3400, 1400, 3500, 1600} << 0 << true << Calls{} << V{3400, 1400, 3501, 1600};
    QTest::newRow("misses the shank") << V{2000, 1000, 2500, 1400} << 0 << true << Calls{} << V{2000, 1000, 2501, 1400};
    QTest::newRow("top 3 below the line")
        << V{2000, 1503, 2500, 1600} << 3 << true << Calls{} << V{2000, 1503, 2501, 1600};

    // From design files only.
    QTest::newRow("unknown shape") << V{2000, 1400, 2599, 1650} << 7 << false << Calls{} << worked;
    QTest::newRow("negative shape") << V{2000, 1400, 2599, 1650} << -1 << false << Calls{} << worked;
    // 1349 plus one just reaches the bend, so the drag is not refused as wholly left, but clamping
    // leaves it no width. An oval's aspect would then be a division by zero, so shapes 0 to 2
    // fail, while a rectangle is still drawn as an upright line.
    const V atBend{1350, 1400, 1350, 1600};
    for (int shape = 0; shape <= 2; ++shape)
        QTest::addRow("no span at the bend, shape %d", shape)
            << V{1000, 1400, 1349, 1600} << shape << true << Calls{} << atBend;
    QTest::newRow("no span at the bend, rectangle")
        << V{1000, 1400, 1349, 1600} << 3 << false << box({1350, 1398, 1350, 1602}) << atBend;
    QTest::newRow("no span at the eye, oval")
        << V{3300, 1400, 3500, 1600} << 0 << true << Calls{} << V{3300, 1400, 3300, 1600};
    QTest::newRow("no span at the eye, rectangle")
        << V{3300, 1400, 3500, 1600} << 3 << false << box({3300, 1398, 3300, 1602}) << V{3300, 1400, 3300, 1600};
    // One more than 32767 does not fit a 16-bit word and would wrap to -32768. The edge has to
    // stay at the right end, to be clamped to 3300 here and kept as 32767 in the next row.
    QTest::newRow("right edge 32767") << V{2000, 1400, 32767, 1600} << 3 << false << box({2000, 1398, 3300, 1602})
                                      << V{2000, 1400, 3300, 1600};
    QTest::newRow("both edges 32767") << V{32767, 1400, 32767, 1600} << 3 << true << Calls{}
                                      << V{32767, 1400, 32767, 1600};
    // A half-height beyond a 16-bit word is held to 32767.
    QTest::newRow("widest words") << V{-32768, -32768, 32767, 32767} << 3 << false
                                  << box({1350, 1500 - 32767, 3300, 1500 + 32767}) << V{1350, -32768, 3300, 32767};
}

void TestBody::shapes()
{
    QFETCH(QVector<int>, drag);
    QFETCH(int, shape);
    QFETCH(bool, failed);
    QFETCH(Calls, expected);
    QFETCH(QVector<int>, words);

    setDrag(int16_t(drag[0]), int16_t(drag[1]), int16_t(drag[2]), int16_t(drag[3]));
    BODYSHAPE = int16_t(shape);
    RecordingSurface board;
    RecordingList list;
    QCOMPARE(DRAWBODY(DesignCanvas{board, list}), failed);
    // Compared for refused drags too, since the words are changed even when nothing is drawn.
    QCOMPARE((QVector<int>{DRAGX1, DRAGY1, DRAGX2, DRAGY2}), words);
    QCOMPARE(list.items, failed ? QStringList() : QStringList{"Body"});
    // The counts must agree first, because the loop indexes the recorded calls by the expected
    // ones.
    QVERIFY2(board.calls.size() == expected.size(), qPrintable(board.dump()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(board.calls[i].matches(expected[i].name, expected[i].args, 1e-4),
                 qPrintable(board.calls[i].toString() + " expected " + expected[i].toString()));
}

void TestBody::rectangleTakesItsOwnColour()
{
    // The board as the design window sets it: solid fill, black at first.
    ImageSurface board(4500, 3000);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    RecordingList list;
    // Positions are in twips, 15 to a pixel: (1725, 1500) is the pixel (115, 100).
    const auto pixelAt = [&](int xTwips, int yTwips) { return board.image().pixelColor(xTwips / 15, yTwips / 15); };
    auto drawGreenRectangle = [&] {
        DRAWRGB[0] = 0, DRAWRGB[1] = 255, DRAWRGB[2] = 0;
        BODYSHAPE = 3;
        // The box runs from 1500 to 1951, so x = 1500 lies on its left outline and 1725 near its
        // middle.
        setDrag(1500, 1350, 1950, 1650);
        QVERIFY(!DRAWBODY(DesignCanvas{board, list}));
    };
    // On a new board, whose fill colour is black.
    drawGreenRectangle();
    QCOMPARE(pixelAt(1500, 1500), QColor(Qt::green)); // outline
    QCOMPARE(pixelAt(1725, 1500), QColor(Qt::green)); // inside

    DRAWRGB[0] = 255, DRAWRGB[1] = 0, DRAWRGB[2] = 0;
    BODYSHAPE = 0;
    setDrag(2400, 1400, 3000, 1600);
    QVERIFY(!DRAWBODY(DesignCanvas{board, list}));
    QCOMPARE(pixelAt(2700, 1500), QColor(Qt::red));

    // After a red oval, as a redraw draws it again: still green inside, and
    // the oval it came after is not touched.
    board.setBackColor(16777215);
    // The oval left red as the board's fill colour. Unless DRAWBODY sets the fill again before the
    // box, the outline would be green and the inside red.
    drawGreenRectangle();
    QCOMPARE(pixelAt(1500, 1500), QColor(Qt::green));
    QCOMPARE(pixelAt(1725, 1500), QColor(Qt::green));
    QCOMPARE(pixelAt(2700, 1500), QColor(Qt::white));
}

void TestBody::listsEachBody()
{
    RecordingSurface board;
    RecordingList list;
    // 9 is no known shape but is listed all the same, which makes five entries, the last at index
    // 4.
    for (int shape : {0, 1, 2, 3, 9}) {
        BODYSHAPE = int16_t(shape);
        // Set again on each pass, as DRAWBODY writes its rectangle back: the right edge would
        // otherwise creep up by one each time.
        setDrag(2000, 1400, 2599, 1650);
        QVERIFY(!DRAWBODY(DesignCanvas{board, list}));
    }
    QCOMPARE(list.items, QStringList(5, QStringLiteral("Body")));
    QCOMPARE(list.listIndex, 4);
}

QTEST_MAIN(TestBody)
#include "test_body.moc"
