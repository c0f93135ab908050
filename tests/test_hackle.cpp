// DRAWHACKLE: the fan of fibres on the shank, the rectangle it leaves for the
// step, and inputs that only a foreign design file can carry.
#include <QtTest>
#include <cmath>
#include "ui/elements/Renderers.h"
#include "support/BoardGeometry.h"
#include "support/RecordingSurface.h"

namespace {
// Direction of a recorded segment in degrees, counter-clockwise on screen.
double direction(const SurfaceCall &c)
{
    // Screen y grows downwards, so its difference is negated. A fibre from (2000, 1500) to (1850,
    // 1240.19) has dx -150 and rise 259.81, which gives 120 degrees.
    double a = std::atan2(-(c.args[3] - c.args[1]), c.args[2] - c.args[0]) * 180.0 / M_PI;
    // atan2 gives -180 to 180. The mirrored lower fibre comes out at -120 and is turned into 240.
    return a < 0 ? a + 360.0 : a;
}
double length(const SurfaceCall &c) { return std::hypot(c.args[2] - c.args[0], c.args[3] - c.args[1]); }
} // namespace

class TestHackle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fan_data();
    void fan();
    void workedEnds();
    void listsEachHackleAndSelectsIt();
};

// Runs before each row. DRAWHACKLE takes the drag, angle, spacing and colour from shared variables
// and writes the drag back, so what one row leaves must not reach the next.
void TestHackle::init()
{
    clearSharedState();
    setBoardGeometry();
    DRAWRGB[0] = 150;
    DRAWRGB[1] = 75;
    DRAWRGB[2] = 0;
}

void TestHackle::fan_data()
{
    QTest::addColumn<QVector<int>>("drag");
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("lastX");
    // Signed fibre lengths: upper is 1500 less the top edge, lower the bottom edge less 1500. The
    // shank line lies at y 1500.
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<double>("firstAngle"); // of the upper fibre; NaN: not checked
    QTest::addColumn<double>("lastAngle");
    // The drag variables as DRAWHACKLE leaves them: left, top, right, bottom.
    QTest::addColumn<QVector<int>>("words");
    const double none = std::nan("");
    using V = QVector<int>;

    // The right edge is stored one further on, so the width is 600. A spacing of 2 means 30 twips,
    // which gives 600 / 30 + 1 = 21 pairs. The angle runs from 90 + 30 at the left to 90 - 30 at
    // the right.
    QTest::newRow("worked drag") << V{2000, 1200, 2599, 1800} << 30.f << 2 << false << 21 << 2000 << 2600 << 300 << 300
                                 << 120.0 << 60.0 << V{2000, 1200, 2600, 1800};
    // The corners are put in order before the right edge gets its extra one, so the result is that
    // of the row above.
    QTest::newRow("bottom-right to top-left") << V{2599, 1800, 2000, 1200} << 30.f << 2 << false << 21 << 2000 << 2600
                                              << 300 << 300 << 120.0 << 60.0 << V{2000, 1200, 2600, 1800};
    // The left edge is moved to 1350, but the fan still turns at the rate of the full width, 60
    // degrees over 800 twips. The 450 that are left turn it by 33.75, from 120 to 86.25.
    QTest::newRow("clamped at the bend") << V{1000, 1400, 1799, 1600} << 30.f << 2 << false << 16 << 1350 << 1800 << 100
                                         << 100 << 120.0 << 86.25 << V{1350, 1400, 1800, 1600};
    // The stored rectangle is now the input, so the turn is spread over 451 twips: 120 - 60 * 450
    // / 451 = 60.133. A redrawn clamped step therefore fans differently from its first drawing,
    // and its right edge moves on by one.
    QTest::newRow("clamped step redrawn") << V{1350, 1400, 1800, 1600} << 30.f << 2 << false << 16 << 1350 << 1800
                                          << 100 << 100 << 120.0 << 60.133 << V{1350, 1400, 1801, 1600};
    // The right edge is cut from 3600 to 3300, half the width, so the last pair is at 90 degrees.
    QTest::newRow("clamped at the eye") << V{3000, 1400, 3599, 1600} << 30.f << 2 << false << 11 << 3000 << 3300 << 100
                                        << 100 << 120.0 << 90.0 << V{3000, 1400, 3300, 1600};
    QTest::newRow("off centre") << V{2000, 1300, 2599, 1900} << 30.f << 2 << false << 21 << 2000 << 2600 << 200 << 400
                                << 120.0 << 60.0 << V{2000, 1300, 2600, 1900};
    // 30 * 15 = 450 twips is more than the width of 400, so only the pair at the left edge fits.
    QTest::newRow("spacing 30, one pair") << V{2000, 1400, 2399, 1600} << 30.f << 30 << false << 1 << 2000 << 2000
                                          << 100 << 100 << 120.0 << 120.0 << V{2000, 1400, 2400, 1600};
    QTest::newRow("angle 0 all vertical") << V{2000, 1200, 2599, 1800} << 0.f << 2 << false << 21 << 2000 << 2600 << 300
                                          << 300 << 90.0 << 90.0 << V{2000, 1200, 2600, 1800};
    QTest::newRow("angle 90 flat at the left") << V{2000, 1200, 2599, 1800} << 90.f << 2 << false << 21 << 2000 << 2600
                                               << 300 << 300 << 180.0 << 0.0 << V{2000, 1200, 2600, 1800};
    // A click still gives one pair, of length 0. Such a fibre has no direction, so no angle is
    // checked.
    QTest::newRow("click on the shank") << V{2000, 1500, 2000, 1500} << 30.f << 2 << false << 1 << 2000 << 2000 << 0
                                        << 0 << none << none << V{2000, 1500, 2001, 1500};
    // A rectangle ending 2 twips above the line still counts as touching it. The lower length
    // becomes 1498 - 1500 = -2, and fan() compares its size only.
    QTest::newRow("bottom 2 above the line") << V{2000, 1000, 2599, 1498} << 30.f << 2 << false << 21 << 2000 << 2600
                                             << 500 << -2 << 120.0 << 60.0 << V{2000, 1000, 2600, 1498};

    // Even a refused drag has its right edge moved on by one: the rectangle is adjusted before the
    // hit is judged.
    QTest::newRow("misses above") << V{2000, 1000, 2500, 1400} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0 << none
                                  << none << V{2000, 1000, 2501, 1400};
    QTest::newRow("top 3 below the line") << V{2000, 1503, 2500, 1600} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0
                                          << none << none << V{2000, 1503, 2501, 1600};
    QTest::newRow("click 15 above the line") << V{2000, 1485, 2000, 1485} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0
                                             << none << none << V{2000, 1485, 2001, 1485};
    // Moving the left edge to 1350 puts it beyond the right edge at 1201, and a rectangle turned
    // inside out like this is refused.
    QTest::newRow("wholly left") << V{500, 1400, 1200, 1600} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0 << none
                                 << none << V{1350, 1400, 1201, 1600};
    QTest::newRow("wholly right") << V{3400, 1400, 3500, 1600} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0 << none
                                  << none << V{3400, 1400, 3300, 1600};

    // From design files only.
    QTest::newRow("spacing 0") << V{2000, 1200, 2599, 1800} << 30.f << 0 << true << 0 << 0 << 0 << 0 << 0 << none
                               << none << V{2000, 1200, 2600, 1800};
    QTest::newRow("negative spacing") << V{2000, 1200, 2599, 1800} << 30.f << -3 << true << 0 << 0 << 0 << 0 << 0
                                      << none << none << V{2000, 1200, 2600, 1800};
    // 32767 * 15 = 491505 does not fit a 16-bit word; the result must still be a single pair and
    // not a wrapped step.
    QTest::newRow("huge spacing") << V{2000, 1200, 2599, 1800} << 30.f << 32767 << false << 1 << 2000 << 2000 << 300
                                  << 300 << 120.0 << 120.0 << V{2000, 1200, 2600, 1800};
    // 32767 has no room for the extra one, so the turn is spread over 32767 - 1350 = 31417 twips
    // and 1950 of them give 3.724 degrees.
    QTest::newRow("right edge 32767") << V{1350, 1400, 32767, 1600} << 30.f << 2 << false << 66 << 1350 << 3300 << 100
                                      << 100 << 120.0 << 116.2759 << V{1350, 1400, 3300, 1600};
    // Without the extra one the width is 0, and the drag is refused before the right edge is cut
    // to 3300.
    QTest::newRow("both edges 32767") << V{32767, 1500, 32767, 1500} << 30.f << 2 << true << 0 << 0 << 0 << 0 << 0
                                      << none << none << V{32767, 1500, 32767, 1500};
    // A fibre longer than a 16-bit word is held to 32767 twips.
    QTest::newRow("widest words") << V{-32768, -32768, 32767, 32767} << 30.f << 1 << false << 131 << 1350 << 3300
                                  << 32767 << 31267 << 120.0 << none << V{1350, -32768, 3300, 32767};
}

void TestHackle::fan()
{
    QFETCH(QVector<int>, drag);
    QFETCH(float, angle);
    QFETCH(int, pitch);
    QFETCH(bool, failed);
    QFETCH(int, pairs);
    QFETCH(int, firstX);
    QFETCH(int, lastX);
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(double, firstAngle);
    QFETCH(double, lastAngle);
    QFETCH(QVector<int>, words);

    setDrag(int16_t(drag[0]), int16_t(drag[1]), int16_t(drag[2]), int16_t(drag[3]));
    HACKLEANGLE = angle;
    HACKLEPITCH = int16_t(pitch);
    RecordingSurface board;
    RecordingList list;
    QCOMPARE(DRAWHACKLE(DesignCanvas{board, list}), failed);

    // Checked for refused drags too, since they change the rectangle as well. The extra brackets
    // keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE((QVector<int>{DRAGX1, DRAGY1, DRAGX2, DRAGY2}), words);
    QCOMPARE(int(board.calls.size()), 2 * pairs);
    QCOMPARE(list.items, failed ? QStringList() : QStringList{"Haccle"});
    if (failed)
        return;
    QCOMPARE(list.listIndex, 0);

    const double colour = 150 + 256 * 75;
    // With 21 pairs, 600 / 20 = 30 twips. A single pair would divide by zero.
    const int step = pairs > 1 ? (lastX - firstX) / (pairs - 1) : 0;
    for (int i = 0; i < pairs; ++i) {
        // Each pair is drawn upper fibre first, so pair i lies at calls 2i and 2i + 1.
        const SurfaceCall &up = board.calls[std::size_t(2 * i)];
        const SurfaceCall &down = board.calls[std::size_t(2 * i + 1)];
        for (const SurfaceCall *c : {&up, &down}) {
            QCOMPARE(c->name, QStringLiteral("Line"));
            QCOMPARE(c->args[0], double(firstX + i * step));
            QCOMPARE(c->args[1], 1500.0);
            QCOMPARE(c->args[4], colour);
        }
        QVERIFY2(std::fabs(length(up) - std::abs(upper)) < 0.01, qPrintable(up.toString()));
        QVERIFY2(std::fabs(length(down) - std::abs(lower)) < 0.01, qPrintable(down.toString()));
        // Upper and lower fibres are mirror images in the shank line.
        if (upper == lower) {
            // Only equal lengths mirror: the ends share their x, and their distances from 1500
            // cancel out.
            QVERIFY(std::fabs(up.args[2] - down.args[2]) < 1e-3);
            QVERIFY(std::fabs((up.args[3] - 1500) + (down.args[3] - 1500)) < 1e-3);
        }
    }
    if (!std::isnan(firstAngle))
        QVERIFY2(std::fabs(direction(board.calls.front()) - firstAngle) < 0.01,
                 qPrintable(board.calls.front().toString()));
    if (!std::isnan(lastAngle)) {
        // The very last call is the lower fibre, so the upper one is the last but one.
        const SurfaceCall &lastUp = board.calls[board.calls.size() - 2];
        QVERIFY2(std::fabs(direction(lastUp) - lastAngle) < 0.01, qPrintable(lastUp.toString()));
    }
}

void TestHackle::workedEnds()
{
    setDrag(2000, 1200, 2599, 1800);
    HACKLEANGLE = 30;
    HACKLEPITCH = 2;
    RecordingSurface board;
    RecordingList list;
    QVERIFY(!DRAWHACKLE(DesignCanvas{board, list}));
    // 300 twips at 120 degrees reach 150 to the left and 259.81 up: 1850 and 1240.19. The colour
    // is 150 + 256 * 75 = 19350.
    QVERIFY2(board.calls[0].matches("Line", {2000, 1500, 1850, 1240.19, 19350}, 0.005), qPrintable(board.dump()));
    QVERIFY(board.calls[1].matches("Line", {2000, 1500, 1850, 1759.81, 19350}, 0.005));
    // The pair at the middle, x 2300, stands vertical.
    QVERIFY(board.calls[20].matches("Line", {2300, 1500, 2300, 1200, 19350}, 0.005));
    // Call 21 is the lower fibre of pair 10, at 2000 + 10 * 30 = 2300. Each pair turns by 3
    // degrees, so ten of them bring 120 down to 90.
    QVERIFY(board.calls[21].matches("Line", {2300, 1500, 2300, 1800, 19350}, 0.005));
    QVERIFY(board.calls[40].matches("Line", {2600, 1500, 2750, 1240.19, 19350}, 0.005));
    QVERIFY(board.calls[41].matches("Line", {2600, 1500, 2750, 1759.81, 19350}, 0.005));
}

void TestHackle::listsEachHackleAndSelectsIt()
{
    HACKLEANGLE = 5;
    HACKLEPITCH = 2;
    RecordingSurface board;
    RecordingList list;
    // An entry already in the list shows that hackles are added behind it and that the selection
    // is the new entry's index, not simply 0.
    list.AddItem("Body");
    setDrag(2000, 1400, 2100, 1600);
    QVERIFY(!DRAWHACKLE(DesignCanvas{board, list}));
    setDrag(2000, 1000, 2100, 1100); // misses: lists nothing, keeps the selection
    QVERIFY(DRAWHACKLE(DesignCanvas{board, list}));
    setDrag(2200, 1400, 2300, 1600);
    QVERIFY(!DRAWHACKLE(DesignCanvas{board, list}));
    QCOMPARE(list.items, (QStringList{"Body", "Haccle", "Haccle"}));
    // Body is 0 and the hackles are 1 and 2; the refused drag between them took no index.
    QCOMPARE(list.listIndex, 2);
}

// The board and the list only record calls, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestHackle)
#include "test_hackle.moc"
