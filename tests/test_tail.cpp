// DRAWTAIL: fibre ends, the clamped origin, the four styles, the list, and
// counts and lengths that only a foreign design file can carry.
#include <QtTest>
#include "core/elements/Strokes.h"
#include "ui/elements/Renderers.h"
#include "support/BoardGeometry.h"
#include "support/RecordingSurface.h"

// The tests set the shared TAIL values, call DRAWTAIL on a RecordingSurface and compare the calls
// it logged. Length and spreads are stored in pixels while the calls are in twips, 15 to a pixel,
// so a length of 100 reaches 1500 twips.
class TestTail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void straightEnds_data();
    void straightEnds();
    void curvedFibresFollowTheParabola_data();
    void curvedFibresFollowTheParabola();
    void originClamped_data();
    void originClamped();
    void drawsNothingButLists_data();
    void drawsNothingButLists();
    void listsOnlyOnADesignWindow();
    void hugeStoredValuesFinish();
};

void TestTail::init()
{
    // Qt runs this before each data row, so a row starts with three straight fibres to the left
    // and a test sets only the values it varies.
    clearSharedState();
    setBoardGeometry();
    TAILSTYLE = 0;
    TAILCOUNT = 3;
    TAILLENGTH = 100;
    TAILUPPER = 30;
    TAILLOWER = 30;
}

using Ends = QVector<QPointF>;

void TestTail::straightEnds_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("lower");
    QTest::addColumn<Ends>("ends"); // origin (1500, 1200)
    // 100 * 15 = 1500 puts the ends at x = 1500 - 1500 = 0, and 30 * 15 = 450 puts the outer
    // fibres at y = 750 and 1650.
    QTest::newRow("worked example") << 0 << 3 << 100.f << 30.f << 30.f << Ends{{0, 750}, {0, 1200}, {0, 1650}};
    QTest::newRow("two fibres, uneven spreads") << 0 << 2 << 100.f << 10.f << 50.f << Ends{{0, 1050}, {0, 1950}};
    QTest::newRow("to the right") << 2 << 3 << 100.f << 30.f << 30.f << Ends{{3000, 750}, {3000, 1200}, {3000, 1650}};
    QTest::newRow("odd count, middle horizontal")
        << 0 << 5 << 35.f << 20.f << 20.f << Ends{{975, 900}, {975, 1050}, {975, 1200}, {975, 1350}, {975, 1500}};
    // The gap is (1 + 60) * 15 / 3 = 305 twips, counted from the upper end 1200 - 15 = 1185; the
    // last fibre must land on the lower end, 1200 + 900 = 2100.
    QTest::newRow("spacing not accumulated")
        << 2 << 4 << 190.f << 1.f << 60.f << Ends{{4350, 1185}, {4350, 1490}, {4350, 1795}, {4350, 2100}};
    // From design files only.
    QTest::newRow("one fibre goes to the upper end") << 0 << 1 << 100.f << 30.f << 30.f << Ends{{0, 750}};
    QTest::newRow("length 0: vertical fibres")
        << 2 << 3 << 0.f << 30.f << 30.f << Ends{{1500, 750}, {1500, 1200}, {1500, 1650}};
}

void TestTail::straightEnds()
{
    QFETCH(int, style);
    QFETCH(int, count);
    QFETCH(float, length);
    QFETCH(float, upper);
    QFETCH(float, lower);
    QFETCH(Ends, ends);
    TAILSTYLE = int16_t(style);
    TAILCOUNT = int16_t(count);
    TAILLENGTH = length;
    TAILUPPER = upper;
    TAILLOWER = lower;
    RecordingSurface board;
    RecordingList list;
    int16_t y = 1200;
    float x = 1500;
    const double colour = 255;
    // The origin is passed in variables because DRAWTAIL takes it by reference and writes the
    // clamped position back.
    QVERIFY(!DRAWTAIL(board, &list, y, x, colour));
    QCOMPARE(int(board.calls.size()), int(ends.size()));
    // Calls are matched by index, so the order from the upper fibre to the lower one is part of
    // the check.
    for (int i = 0; i < ends.size(); ++i)
        QVERIFY2(board.calls[std::size_t(i)].matches("Line", {1500, 1200, ends[i].x(), ends[i].y(), 255}, 1e-3),
                 qPrintable(board.dump()));
    QCOMPARE(list.items, QStringList{"Tail"});
    QCOMPARE(list.listIndex, 0);
}

void TestTail::curvedFibresFollowTheParabola_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<float>("endX");
    QTest::addColumn<double>("firstFrom");
    QTest::addColumn<int>("segments");
    // A step is 60 twips. The stroke to the left starts 61 twips right of the origin x 1500, the
    // one to the right 59 twips left of it. The segment counts are per fibre.
    QTest::newRow("curved to the left") << 1 << 0.f << 1561.0 << 25;
    QTest::newRow("curved to the right") << 3 << 3000.f << 1441.0 << 24;
}

void TestTail::curvedFibresFollowTheParabola()
{
    QFETCH(int, style);
    QFETCH(float, endX);
    QFETCH(double, firstFrom);
    QFETCH(int, segments);
    TAILSTYLE = int16_t(style);
    RecordingSurface board;
    RecordingList list;
    int16_t y = 1200;
    float x = 1500;
    QVERIFY(!DRAWTAIL(board, &list, y, x, 65280.0));
    // Each fibre is the stroke from the origin to its end, in steps of 4 pixels.
    RecordingSurface strokes;
    // The expected log comes from CURVELINE itself, so a change there moves both sides alike. The
    // segment count and the first x are checked as plain numbers to pin the curve down.
    for (float endY : {750.f, 1200.f, 1650.f})
        CURVELINE(strokes, 1500, 1200, endX, endY, 60, 65280.0);
    QCOMPARE(int(strokes.calls.size()), 3 * segments);
    QCOMPARE(board.dump(), strokes.dump());
    // The first segment starts behind the origin, on the mirror branch.
    QCOMPARE(board.calls[0].args[0], firstFrom);
    QCOMPARE(list.items, QStringList{"Tail"});
}

void TestTail::originClamped_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("clampedY");
    QTest::addColumn<float>("clampedX");
    QTest::newRow("inside") << 1200 << 1500.f << 1200 << 1500.f;
    QTest::newRow("on the far edges") << 3000 << 4500.f << 3000 << 4500.f;
    QTest::newRow("beyond right and bottom") << 3500 << 5000.f << 3000 << 4500.f;
    QTest::newRow("negative") << -20 << -10.f << 0 << 0.f;
    // 1e30 lies far outside the range of a 64-bit integer, so x has to be limited while it is
    // still a float.
    QTest::newRow("extremes") << -32768 << 1e30f << 0 << 4500.f;
}

void TestTail::originClamped()
{
    QFETCH(int, y);
    QFETCH(float, x);
    QFETCH(int, clampedY);
    QFETCH(float, clampedX);
    TAILSTYLE = 2;
    RecordingSurface board;
    int16_t oy = int16_t(y);
    float ox = x;
    QVERIFY(!DRAWTAIL(board, nullptr, oy, ox, 0.0));
    QCOMPARE(int(oy), clampedY);
    QCOMPARE(ox, clampedX);
    QCOMPARE(int(board.calls.size()), 3);
    // The ends are measured from the clamped origin and are not clamped themselves: x = 5000
    // becomes 4500, and its fibres end at 6000, off the board.
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(board.calls[i].args[0], double(clampedX));
        QCOMPARE(board.calls[i].args[1], double(clampedY));
        QCOMPARE(board.calls[i].args[2], double(clampedX + 1500));
        QCOMPARE(board.calls[i].args[3], double(clampedY - 450 + 450 * int(i)));
    }
}

void TestTail::drawsNothingButLists_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("length");
    QTest::newRow("unknown style") << 4 << 3 << 100.f;
    QTest::newRow("negative style") << -1 << 3 << 100.f;
    QTest::newRow("count 0") << 0 << 0 << 100.f;
    QTest::newRow("negative count") << 1 << -5 << 100.f;
    QTest::newRow("most negative count") << 0 << -32768 << 100.f;
    // A curved fibre of length 0 has no segment to draw, whereas the straight styles still draw
    // vertical fibres at that length.
    QTest::newRow("curved, length 0") << 1 << 3 << 0.f;
    QTest::newRow("curved right, length 0") << 3 << 25 << 0.f;
}

void TestTail::drawsNothingButLists()
{
    QFETCH(int, style);
    QFETCH(int, count);
    QFETCH(float, length);
    TAILSTYLE = int16_t(style);
    TAILCOUNT = int16_t(count);
    TAILLENGTH = length;
    RecordingSurface board;
    RecordingList list;
    // An entry already in the list shows that the new one is appended and that the index moves on
    // to it.
    list.AddItem("Haccle");
    int16_t y = 1200;
    float x = 1500;
    QVERIFY(!DRAWTAIL(board, &list, y, x, 0.0));
    QVERIFY2(board.calls.empty(), qPrintable(board.dump()));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(list.items, (QStringList{"Haccle", "Tail"}));
    QCOMPARE(list.listIndex, 1);
}

void TestTail::listsOnlyOnADesignWindow()
{
    RecordingSurface preview(3030, 1845);
    int16_t y = 900;
    float x = 1575;
    QVERIFY(!DRAWTAIL(preview, nullptr, y, x, 0.0));
    QCOMPARE(int(preview.calls.size()), 3);

    RecordingList list;
    // The surface is the same small one as before, so the list pointer and not the surface's size
    // decides about the entry. Drawing again adds another entry and does not reuse the first.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!DRAWTAIL(preview, &list, y, x, 0.0));
    QCOMPARE(list.items, QStringList(3, QStringLiteral("Tail")));
    QCOMPARE(list.listIndex, 2);
}

void TestTail::hugeStoredValuesFinish()
{
    // Words a foreign file can hold: a stroke far longer than the board stops
    // beyond it, so the tail finishes in a bounded number of segments.
    TAILSTYLE = 3;
    // A length of 32767 is 491505 twips, which at 60 twips a step would take over 8000 segments
    // for each of the 200 fibres.
    TAILCOUNT = 200;
    TAILLENGTH = 32767;
    TAILUPPER = 32767;
    TAILLOWER = 32767;
    RecordingSurface board;
    int16_t y = 1500;
    float x = 2000;
    QVERIFY(!DRAWTAIL(board, nullptr, y, x, 0.0));
    // At least one segment per fibre shows that the stroke was cut short and not skipped.
    QVERIFY(board.calls.size() >= 200);
    QVERIFY(board.calls.size() <= 200 * 400);
}

// The tests draw on recording surfaces, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestTail)
#include "test_tail.moc"
