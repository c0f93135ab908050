// POLARLINE and CURVELINE against the recording surface.
#include <QtTest>
#include "core/elements/Strokes.h"
#include "ui/elements/Renderers.h"
#include "support/RecordingSurface.h"

// Runs POLARLINE and CURVELINE against a surface that records drawing calls instead of painting,
// then compares the recorded "Line" calls with coordinates worked out by hand. Qt Test runs a slot
// once per row of the slot that shares its name plus "_data", and QFETCH reads that row's columns.
// A recorded line holds its two ends in args 0 to 3 and its colour in args 4. Each test builds its
// own surface, so the tests share no state and may run in any order.
class TestStrokes : public QObject {
    Q_OBJECT
private slots:
    void polarEnds_data();
    void polarEnds();
    void polarKeepsModeAndColour();
    void curveSegments_data();
    void curveSegments();
    void curveTooShortOrDegenerate_data();
    void curveTooShortOrDegenerate();
    void curveFlat();
    void curveVeryLongStopsBeyondCanvas_data();
    void curveVeryLongStopsBeyondCanvas();
};

void TestStrokes::polarEnds_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("length");
    QTest::addColumn<float>("angle");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    // Angles are degrees counter-clockwise from the right, while y grows downwards, so the sine is
    // subtracted. For 30 degrees and length 500 the end is 1000 + 500 * 0.8660 = 1433.0127 and
    // 2000 - 500 * 0.5 = 1750.
    QTest::newRow("90 up") << 1000.f << 2000.f << 500 << 90.f << 1000.0 << 1500.0;
    QTest::newRow("30") << 1000.f << 2000.f << 500 << 30.f << 1433.0127 << 1750.0;
    QTest::newRow("45") << 1000.f << 2000.f << 500 << 45.f << 1353.5533 << 1646.4467;
    // A negative length goes the opposite way: 90 degrees with -500 ends below the start, at y
    // 2500.
    QTest::newRow("negative length") << 1000.f << 2000.f << -500 << 90.f << 1000.0 << 2500.0;
    // Angles outside 0 to 360 must give the same end as their equivalent inside it, here 450 - 360
    // and -270 + 360.
    QTest::newRow("450 turns to 90") << 1000.f << 2000.f << 500 << 450.f << 1000.0 << 1500.0;
    QTest::newRow("-270 turns to 90") << 1000.f << 2000.f << 500 << -270.f << 1000.0 << 1500.0;
    QTest::newRow("0 right") << 1000.f << 2000.f << 500 << 0.f << 1500.0 << 2000.0;
    QTest::newRow("180 left") << 1000.f << 2000.f << 500 << 180.f << 500.0 << 2000.0;
    QTest::newRow("270 down") << 1000.f << 2000.f << 500 << 270.f << 1000.0 << 2500.0;
    QTest::newRow("length 0") << 1000.f << 2000.f << 0 << 30.f << 1000.0 << 2000.0;
    QTest::newRow("hackle fibre 120") << 2000.f << 1500.f << 300 << 120.f << 1850.0 << 1240.1924;
    QTest::newRow("hackle fibre 240") << 2000.f << 1500.f << 300 << 240.f << 1850.0 << 1759.8076;
}

void TestStrokes::polarEnds()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, length);
    QFETCH(float, angle);
    QFETCH(double, x2);
    QFETCH(double, y2);
    RecordingSurface s;
    // The length is narrowed to 16 bits here, so a row's value must lie between -32768 and 32767.
    POLARLINE(s, x, y, int16_t(length), angle, 255.0);
    QCOMPARE(int(s.calls.size()), 1);
    // The end is handed over as a single-precision number.
    QVERIFY2(s.calls[0].matches("Line", {x, y, x2, y2, 255.0}, 2e-3), qPrintable(s.dump()));
    // The recorded arguments are doubles; one that comes back unchanged from a trip through float
    // had no more than float precision.
    QCOMPARE(s.calls[0].args[2], double(float(s.calls[0].args[2])));
    QCOMPARE(s.calls[0].args[3], double(float(s.calls[0].args[3])));
}

void TestStrokes::polarKeepsModeAndColour()
{
    // The strokes use the surface as they find it and change nothing on it.
    RecordingSurface s;
    s.setDrawMode(DrawModes::Invert);
    // Clearing after the mode is set leaves only what the strokes themselves record, so the loop
    // below can insist on "Line" calls.
    s.clear();
    POLARLINE(s, 0, 0, 10, 0, 65280.0);
    CURVELINE(s, 0, 0, 600, 360, 60, 65280.0);
    QCOMPARE(s.drawMode(), DrawModes::Invert);
    for (const SurfaceCall &c : s.calls) {
        QCOMPARE(c.name, QStringLiteral("Line"));
        QCOMPARE(c.args[4], 65280.0);
    }
}

using Segments = std::vector<std::vector<double>>;
// Lets the nested vector travel through QVariant, which is how a test table stores its cells.
Q_DECLARE_METATYPE(Segments)

void TestStrokes::curveSegments_data()
{
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("y1");
    QTest::addColumn<float>("x2");
    QTest::addColumn<float>("y2");
    QTest::addColumn<int>("count");
    // The first two and the last segment.
    QTest::addColumn<Segments>("checked");
    // The curve is a parabola with its vertex at the start: y = y1 + (y2 - y1) * (t / (x2 - x1))²,
    // where t is the distance from x1. Here that is 0.001 * t², so t = -59 gives 3.481 and t = 61
    // gives 3.721. The first segment begins before the start point, and the last ends at 481,
    // short of x2 = 600.
    QTest::newRow("to the right") << 0.f << 0.f << 600.f << 360.f << 9
                                  << Segments{
                                         {-59, 3.481, 1, 0.001}, {1, 0.001, 61, 3.721}, {421, 177.241, 481, 231.361}};
    // Leftwards, the first segment begins 61 to the right of the start and ends 1 to the right of
    // it. The factor is 450 / 600² = 0.00125, so t = 61 gives 2000 + 4.65125.
    QTest::newRow("to the left") << 1000.f << 2000.f << 400.f << 2450.f << 10
                                 << Segments{{1061, 2004.65125, 1001, 2000.00125},
                                             {1001, 2000.00125, 941, 2004.35125},
                                             {521, 2286.80125, 461, 2363.15125}};
    // The shortest spans that still draw differ by direction: this row needs 61 to the right, the
    // next one only 60 to the left.
    QTest::newRow("61 right: one tick") << 100.f << 100.f << 161.f << 161.f << 1
                                        << Segments{{41, 100 + 61.0 / 3721 * 3481, 101, 100 + 61.0 / 3721}};
    QTest::newRow("60 left: one segment")
        << 100.f << 100.f << 40.f << 160.f << 1 << Segments{{161, 100 + 60.0 / 3600 * 3721, 101, 100 + 60.0 / 3600}};
}

void TestStrokes::curveSegments()
{
    QFETCH(float, x1);
    QFETCH(float, y1);
    QFETCH(float, x2);
    QFETCH(float, y2);
    QFETCH(int, count);
    QFETCH(Segments, checked);
    RecordingSurface s;
    CURVELINE(s, x1, y1, x2, y2, 60, 0.0);
    // Must come before the checks below, which index into the recorded calls by this count.
    QCOMPARE(int(s.calls.size()), count);
    auto check = [&](int i, const std::vector<double> &seg) {
        QVERIFY2(s.calls[std::size_t(i)].matches("Line", {seg[0], seg[1], seg[2], seg[3], 0.0}, 1e-3),
                 qPrintable(QString::number(i) + ": " + s.calls[std::size_t(i)].toString()));
    };
    check(0, checked[0]);
    // Rows with a single segment list only one expected entry, so the second and third exist only
    // for longer curves.
    if (count > 1) {
        check(1, checked[1]);
        check(count - 1, checked[2]);
    }
    // The segments form one chain: each begins where the one before ended.
    for (std::size_t i = 1; i < s.calls.size(); ++i) {
        // Compared far more tightly than the 1e-3 allowed above, so a gap between neighbouring
        // segments would show.
        QCOMPARE(s.calls[i].args[0], s.calls[i - 1].args[2]);
        QCOMPARE(s.calls[i].args[1], s.calls[i - 1].args[3]);
    }
}

void TestStrokes::curveTooShortOrDegenerate_data()
{
    QTest::addColumn<float>("dx");
    QTest::addColumn<int>("step");
    // One unit less than the 61 that draws a single segment; the first tick lies at 1 and a whole
    // step no longer fits after it.
    QTest::newRow("60 right, step 60") << 60.f << 60;
    QTest::newRow("58 left, step 60") << -58.f << 60;
    // The parabola divides by the horizontal span, which is 0 here.
    QTest::newRow("vertical") << 0.f << 60;
    // Steps of zero or less could never advance towards the end point, so nothing may be drawn and
    // the call must return.
    QTest::newRow("step 0") << 600.f << 0;
    QTest::newRow("negative step") << 600.f << -60;
    QTest::newRow("step 0 to the left") << -600.f << 0;
}

void TestStrokes::curveTooShortOrDegenerate()
{
    QFETCH(float, dx);
    QFETCH(int, step);
    RecordingSurface s;
    CURVELINE(s, 1000, 1000, 1000 + dx, 1300, int16_t(step), 0.0);
    QVERIFY2(s.calls.empty(), qPrintable(s.dump()));
}

void TestStrokes::curveFlat()
{
    RecordingSurface s;
    CURVELINE(s, 100, 500, 700, 500, 60, 0.0);
    QCOMPARE(int(s.calls.size()), 9);
    for (const SurfaceCall &c : s.calls) {
        QCOMPARE(c.args[1], 500.0);
        QCOMPARE(c.args[3], 500.0);
        // With equal heights the curve becomes a level line, still cut into pieces one step wide:
        // 41 to 101, 101 to 161 and so on.
        QCOMPARE(c.args[2] - c.args[0], 60.0);
    }
}

void TestStrokes::curveVeryLongStopsBeyondCanvas_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // The largest number of segments a row may record; the test also accepts fewer, but not none
    // unless this is 0.
    QTest::addColumn<int>("most");
    // Spans a foreign file can ask for, far beyond a 4500 x 3000 board.
    QTest::newRow("far right") << QPointF(4500, 1500) << QPointF(4500 + 1e9, 1600) << 2;
    // Segments begin at 1561, 1501 and so on; the 28th begins at 1561 - 27 * 60 = -59, the last
    // start still within 60 of the left edge.
    QTest::newRow("far left") << QPointF(1500, 1500) << QPointF(1500 - 491505, 1400) << 28;
    // Here 47 is what the whole 2850 span would give at step 60. The curve drops off the board
    // much sooner, so the position checks in the test are the stricter limit.
    QTest::newRow("out through the bottom") << QPointF(1000, 1500) << QPointF(1000 + 2850, 1500 + 491505) << 47;
    QTest::newRow("out through the top") << QPointF(4000, 1500) << QPointF(4000 - 2850, 1500 - 491505) << 47;
    // At y 3100 the line lies beyond even the 60 margin below the 3000 high board, so no segment
    // is due.
    QTest::newRow("level below the board") << QPointF(1000, 3100) << QPointF(1e6, 3100) << 0;
}

void TestStrokes::curveVeryLongStopsBeyondCanvas()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, most);
    // The stroke draws what can reach the board, pen included, and stops
    // once it has left the board for good, not after millions of segments.
    RecordingSurface s(4500, 3000);
    CURVELINE(s, float(from.x()), float(from.y()), float(to.x()), float(to.y()), 60, 0.0);
    QVERIFY2(int(s.calls.size()) <= most, qPrintable(QString::number(s.calls.size())));
    QVERIFY(most == 0 || !s.calls.empty());
    for (const SurfaceCall &c : s.calls) {
        // Each segment must overlap the board widened by 60 on every side. Taking the larger and
        // the smaller end makes the check work for both drawing directions.
        QVERIFY(std::max(c.args[0], c.args[2]) >= -60 && std::min(c.args[0], c.args[2]) <= 4560);
        QVERIFY(std::max(c.args[1], c.args[3]) >= -60 && std::min(c.args[1], c.args[3]) <= 3060);
    }
    // What it leaves out could not have shown: the same stroke on a canvas
    // too large to leave starts with the same segments.
    RecordingSurface all(1e12, 1e12);
    CURVELINE(all, float(from.x()), float(from.y()), float(to.x()), float(to.y()), 60, 0.0);
    // Only the segments kept on the small board are compared, in order and from the first, so a
    // skipped segment in the middle would fail as well.
    for (std::size_t i = 0; i < s.calls.size(); ++i)
        QCOMPARE(s.calls[i].toString(), all.calls[i].toString());
}

// The recorder needs no window system, so the test runs with a plain core application and no
// display.
QTEST_GUILESS_MAIN(TestStrokes)
#include "test_strokes.moc"
