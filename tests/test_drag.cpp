// The drag on a design window's board, through real mouse events on the
// board of the first design window: outline, release, element and step; and
// a drag that its window loses before the release.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>
#include <memory>
#include "ui/app/MainForm.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/MessageBox.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"

namespace {
// Board pixels for twips (15 to a pixel).
QPoint px(int xTwips, int yTwips) { return QPoint(xTwips / 15, yTwips / 15); }

void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(w, b, Qt::NoModifier, p); }
void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(w, b, Qt::NoModifier, p); }
// A move with buttons held, which QTest::mouseMove cannot say.
void move(QWidget *w, QPoint p, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TestDrag : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outlineLeavesNoTrace_data();
    void outlineLeavesNoTrace();
    void outlineFollowsThePointer();
    void tailOutlineSide_data();
    void tailOutlineSide();
    void hackleDrawnAndRecorded();
    void eitherDirectionSameElement_data();
    void eitherDirectionSameElement();
    void rightButtonHeldFreezesOutline();
    void releaseOutsideUsesLastInsidePoint();
    void releaseWithNoDragArmed();
    void tailClick();
    void clickWithoutMovement_data();
    void clickWithoutMovement();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void otherButtonsDoNothing();
    void fullDesignTakesNoStep();
    void quickSequencesAllRecorded();
    void dragLostWithItsWindow_data();
    void dragLostWithItsWindow();

private:
    // What one drag left behind, held by value. It has to outlive the program that made it,
    // because eitherDirectionSameElement restarts the program between the two drags it compares.
    struct Drawn {
        QImage image;
        STEPREC step;
        int count;
        QStringList items;
    };
    Drawn dragAndRelease(int tool, QPoint from, QPoint to);
    // Looked up at each call rather than kept, so after a restart the helpers work on the new
    // program's first window and not on a pointer to the old one.
    FOOK *form() const { return DESIGNFORM[0]; }
    CanvasWidget *board() const { return DESIGNFORM[0]->Picture1; }
    QStringList listItems() const;

    std::unique_ptr<RunningProgram> program_;
};

void TestDrag::init()
{
    program_ = std::make_unique<RunningProgram>();
    QVERIFY(form());
    // The twip coordinates in these tests rest on these two values: a board 4500 twips wide is 300
    // pixels at 15 twips to a pixel, and one grid unit is 10 pixels.
    QCOMPARE(board()->surface().ScaleWidth(), 4500.0);
    QCOMPARE(GRIDUNIT, 150.f);
    // Drawn with one-pixel steps, so the colour of the fibres is easy to find.
    DRAWRGB[0] = 200;
    DRAWRGB[1] = 0;
    DRAWRGB[2] = 0;
}

void TestDrag::cleanup() { program_.reset(); }

QStringList TestDrag::listItems() const { return stepListItems(form()); }

TestDrag::Drawn TestDrag::dragAndRelease(int tool, QPoint from, QPoint to)
{
    // The tool must be set before the press. A move by way of the midpoint makes the outline jump
    // at least twice before the release, so the erasing between two outlines is covered as well.
    TOOLNO = int16_t(tool);
    press(board(), from);
    move(board(), (from + to) / 2);
    move(board(), to);
    release(board(), to);
    Drawn d;
    d.image = board()->image();
    d.count = STEPTABLE.count(0);
    // Steps are numbered from 1, so the newest one is at the count itself. With nothing recorded
    // the default STEPREC stands in, and the caller is expected to check the count first.
    d.step = d.count > 0 ? STEPTABLE.at(0, d.count) : STEPREC();
    d.items = listItems();
    return d;
}

void TestDrag::outlineLeavesNoTrace_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Each misses the shank (or has no tool), so nothing is drawn.
    QTest::newRow("hackle above the shank") << 0 << 0 << px(1995, 990) << px(2490, 1395);
    QTest::newRow("body below the shank") << 1 << 0 << px(2490, 2490) << px(1995, 1605);
    // This drag does cross y = 1500, the height of the shank, but it begins at x = 3600, beyond
    // the eye end at 3300, so it misses sideways rather than above or below.
    QTest::newRow("body right of the eye") << 1 << 0 << px(3600, 600) << px(4500, 2400);
    QTest::newRow("wing: no tool") << 3 << 0 << px(1500, 900) << px(3000, 2100);
}

void TestDrag::outlineLeavesNoTrace()
{
    QFETCH(int, tool);
    QFETCH(int, style);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TAILSTYLE = int16_t(style);
    // The picture is kept before the press, since for most tools the outline appears during the
    // drag; the final comparison with it is exact, pixel for pixel.
    const QImage before = board()->image();
    TOOLNO = int16_t(tool);
    press(board(), from);
    // The board's draw mode has to read the same after the press, after the moves and after the
    // release. An outline that left its own mode set would spoil the next figure drawn.
    QCOMPARE(board()->surface().drawMode(), 13);
    // Eight equal steps, the last of them exactly at the end point. Every move must take away the
    // outline of the one before, or its remains would show in the comparison after the release.
    for (int i = 1; i <= 8; ++i)
        move(board(), from + (to - from) * i / 8);
    QCOMPARE(board()->surface().drawMode(), 13);
    if (tool != 3)
        QVERIFY(board()->image() != before);
    release(board(), to);
    QCOMPARE(board()->surface().drawMode(), 13);
    QVERIFY(board()->image() == before);
    QCOMPARE(STEPTABLE.count(0), int16_t(0));
    QVERIFY(listItems().isEmpty());
    // The value -1 in DRAGX2 and DRAGY2 marks that no drag is armed; a release has to put it back
    // even when it draws nothing.
    QCOMPARE(DRAGX2, int16_t(-1));
    QCOMPARE(DRAGY2, int16_t(-1));
}

void TestDrag::outlineFollowsThePointer()
{
    // The box outline shows inverted, inside and all, up to the pointer.
    const QImage before = board()->image();
    TOOLNO = 1;
    press(board(), px(1500, 600));
    move(board(), px(2400, 1200));
    const QImage during = board()->image();
    const auto inverted = [&](QPoint p) { return (during.pixel(p) & 0xFFFFFF) == (~before.pixel(p) & 0xFFFFFF); };
    QVERIFY(inverted(px(1950, 900)));
    QVERIFY(inverted(px(2400, 1200)));
    QVERIFY(!inverted(px(2550, 900)));
    QVERIFY(!inverted(px(1950, 1350)));
    QCOMPARE(DRAGX1, int16_t(1500));
    QCOMPARE(DRAGY1, int16_t(600));
    QCOMPARE(DRAGX2, int16_t(2400));
    QCOMPARE(DRAGY2, int16_t(1200));
    release(board(), px(2400, 1200));
    QVERIFY(board()->image() == before); // misses the shank line
}

void TestDrag::tailOutlineSide_data()
{
    // The side is a factor on x offsets: with -1 the ray ends at 2250 - 900 = 1350, with 1 at
    // 3150. One set of checks then serves both directions.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("side");
    QTest::newRow("style 0 to the left") << 0 << -1;
    QTest::newRow("style 1 to the left") << 1 << -1;
    QTest::newRow("style 2 to the right") << 2 << 1;
    QTest::newRow("style 3 to the right") << 3 << 1;
}

void TestDrag::tailOutlineSide()
{
    QFETCH(int, style);
    QFETCH(int, side);
    TAILSTYLE = int16_t(style);
    // The lengths are in pixels of 15 twips, so 60, 20 and 40 give the 900, 300 and 600 twips that
    // the checks below use.
    TAILLENGTH = 60; // 900 twips
    TAILUPPER = 20;  // 300
    TAILLOWER = 40;  // 600
    TOOLNO = 2;
    const QImage before = board()->image();
    // No move follows before the picture is taken: for a tail the outline has to be there from the
    // press on.
    press(board(), px(2250, 1200));
    const QImage during = board()->image();
    const auto changed = [&](int x, int y) { return during.pixel(px(x, y)) != before.pixel(px(x, y)); };
    // The two rays end 900 twips to one side, 300 above and 600 below.
    QVERIFY(changed(2250 + side * 900, 900));
    QVERIFY(changed(2250 + side * 900, 1800));
    // Halfway along the rays: 450 twips out, the upper one has climbed 150 of its 300 to y = 1050
    // and the lower one has dropped 300 of its 600 to y = 1500. The mirrored points must stay
    // untouched.
    QVERIFY(changed(2250 + side * 450, 1050));
    QVERIFY(changed(2250 + side * 450, 1500));
    QVERIFY(!changed(2250 - side * 450, 1050));
    QVERIFY(!changed(2250 - side * 450, 1500));
    // Moved away, the rays go with the pointer and leave nothing behind.
    move(board(), px(3000, 2100));
    QVERIFY(board()->image().pixel(px(2250 + side * 450, 1050)) == before.pixel(px(2250 + side * 450, 1050)));
    // The same halfway point for the new origin: 450 twips out and 150 above 2100, so y = 1950.
    // The line before checks that the old ray's pixel has its first colour back.
    QVERIFY(board()->image().pixel(px(3000 + side * 450, 1950)) != before.pixel(px(3000 + side * 450, 1950)));
}

void TestDrag::hackleDrawnAndRecorded()
{
    HACKLEANGLE = 30;
    HACKLEPITCH = 2;
    const QImage before = board()->image();
    const Drawn d = dragAndRelease(0, px(1995, 1200), px(2595, 1800));
    QCOMPARE(d.count, 1);
    const STEPREC &s = d.step;
    // The record holds the corners, the colour from init and the two hackle settings. The right
    // edge is stored one twip beyond the pointer, 2596 for 2595, while the bottom stays at 1800.
    QCOMPARE((QVector<int>{s.KIND, s.V1, s.V2, s.V3, s.V4, s.RED, s.GREEN, s.BLUE, s.P1, s.P2}),
             (QVector<int>{0, 1995, 1200, 2596, 1800, 200, 0, 0, 30, 2}));
    QCOMPARE(d.items, QStringList{"Haccle"});
    QCOMPARE(stepListCurrentRow(form()), 0);
    QCOMPARE(DRAGX2, int16_t(-1));
    QCOMPARE(DRAGY2, int16_t(-1));
    // The middle fibres stand vertical above and below x = 2295, in the colour.
    QCOMPARE(d.image.pixelColor(px(2295, 1350)), QColor(200, 0, 0));
    QCOMPARE(d.image.pixelColor(px(2295, 1650)), QColor(200, 0, 0));
    QVERIFY(d.image.pixelColor(px(1500, 600)) == before.pixelColor(px(1500, 600)));
}

void TestDrag::eitherDirectionSameElement_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("shape");
    QTest::newRow("hackle") << 0 << 0;
    QTest::newRow("oval body") << 1 << 0;
    QTest::newRow("half-oval body") << 1 << 1;
    QTest::newRow("rectangle body") << 1 << 3;
}

void TestDrag::eitherDirectionSameElement()
{
    QFETCH(int, tool);
    QFETCH(int, shape);
    BODYSHAPE = int16_t(shape);
    HACKLEANGLE = 20;
    const Drawn forward = dragAndRelease(tool, px(1800, 1200), px(2700, 1650));
    QCOMPARE(forward.count, 1);

    // The second drag needs an empty board and an empty step list, or its image would hold both
    // elements. Colour, shape and angle are set again so that both drags run under equal settings.
    program_->restart();
    DRAWRGB[0] = 200;
    DRAWRGB[1] = 0;
    DRAWRGB[2] = 0;
    BODYSHAPE = int16_t(shape);
    HACKLEANGLE = 20;
    const Drawn backward = dragAndRelease(tool, px(2700, 1650), px(1800, 1200));
    QCOMPARE(backward.count, 1);
    QVERIFY(backward.image == forward.image);
    // All the bytes of the two records are compared, so fields that this element does not use must
    // agree too, not just the corners checked next.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&backward.step), sizeof(STEPREC)),
             QByteArray(reinterpret_cast<const char *>(&forward.step), sizeof(STEPREC)));
    // Left and top come first whichever way the pointer went: the drag from (2700, 1650) back to
    // (1800, 1200) is stored as 1800, 1200, 2701, 1650, with the extra twip again on the right.
    QCOMPARE((QVector<int>{forward.step.V1, forward.step.V2, forward.step.V3, forward.step.V4}),
             (QVector<int>{1800, 1200, 2701, 1650}));
    QCOMPARE(backward.items, forward.items);
}

void TestDrag::rightButtonHeldFreezesOutline()
{
    BODYSHAPE = 3;
    TOOLNO = 1;
    press(board(), px(1800, 1200));
    move(board(), px(2100, 1650));
    const QImage atB = board()->image();
    press(board(), px(2100, 1650), Qt::RightButton);
    move(board(), px(2700, 1950), Qt::LeftButton | Qt::RightButton);
    QVERIFY(board()->image() == atB);
    QCOMPARE(DRAGX2, int16_t(2100));
    QCOMPARE(DRAGY2, int16_t(1650));
    release(board(), px(2700, 1950), Qt::RightButton);
    QCOMPARE(DRAGX2, int16_t(2100));
    move(board(), px(2400, 1800));
    QCOMPARE(DRAGX2, int16_t(2400));
    QCOMPARE(DRAGY2, int16_t(1800));
    release(board(), px(2400, 1800));
    QCOMPARE(STEPTABLE.count(0), int16_t(1));
    const STEPREC &s = STEPTABLE.at(0, 1);
    QCOMPARE((QVector<int>{s.KIND, s.V1, s.V2, s.V3, s.V4, s.P1}), (QVector<int>{1, 1800, 1200, 2401, 1800, 3}));
}

void TestDrag::releaseOutsideUsesLastInsidePoint()
{
    BODYSHAPE = 0;
    TOOLNO = 1;
    press(board(), px(3000, 1200));
    move(board(), px(4500, 1800)); // on the right edge: still inside
    const QImage atEdge = board()->image();
    // From here on the points are raw pixels: 330 is 4950 twips, beyond the board's 4500. Such
    // moves must leave the outline where the last inside point put it.
    move(board(), QPoint(330, 150)); // beyond the right edge
    move(board(), QPoint(310, -20));
    QVERIFY(board()->image() == atEdge);
    // The release is at y = -20 pixels, or -300 twips, yet the body's bottom is recorded as 1800.
    // That height comes from the last inside move, and the right edge, 4500 there, is cut to 3300.
    release(board(), QPoint(310, -20));
    QCOMPARE(STEPTABLE.count(0), int16_t(1));
    const STEPREC &s = STEPTABLE.at(0, 1);
    // The body is clamped to the eye end of the shank.
    QCOMPARE((QVector<int>{s.KIND, s.V1, s.V2, s.V3, s.V4}), (QVector<int>{1, 3000, 1200, 3300, 1800}));
    QCOMPARE(listItems(), QStringList{"Body"});

    // A tail released outside takes its origin from the last point inside.
    TOOLNO = 2;
    press(board(), px(600, 2400));
    // The corner (0, 3000) lies on the board's edges and still counts as inside, so the tail
    // starts there and not at the release point, which is (-600, 3900) in twips.
    move(board(), px(0, 3000));
    move(board(), QPoint(-40, 260));
    release(board(), QPoint(-40, 260));
    QCOMPARE(STEPTABLE.count(0), int16_t(2));
    QCOMPARE(STEPTABLE.at(0, 2).V1, int16_t(0));
    QCOMPARE(STEPTABLE.at(0, 2).V2, int16_t(3000));
}

void TestDrag::releaseWithNoDragArmed()
{
    QCOMPARE(DRAGX2, int16_t(-1));
    const QImage before = board()->image();
    // For each of the three drawing tools a release comes without a press, then a move with the
    // button held and another release. With DRAGX2 at -1 none of them may draw or record.
    for (int tool : {0, 1, 2}) {
        TOOLNO = int16_t(tool);
        release(board(), px(2250, 1500));
        move(board(), px(2400, 1500));
        release(board(), px(2400, 1500));
    }
    QVERIFY(board()->image() == before);
    QCOMPARE(STEPTABLE.count(0), int16_t(0));
    QVERIFY(listItems().isEmpty());
}

void TestDrag::tailClick()
{
    TAILSTYLE = 0;
    TOOLNO = 2;
    const QImage before = board()->image();
    press(board(), px(1500, 1200));
    release(board(), px(1500, 1200));
    QCOMPARE(STEPTABLE.count(0), int16_t(1));
    const STEPREC &s = STEPTABLE.at(0, 1);
    // A press and release without a move is enough for a tail. The test gives just the style and
    // the origin; 30, 30, 100 and 3 come from the settings the program starts with.
    QCOMPARE((QVector<int>{s.KIND, s.V1, s.V2, s.V3, s.V4, s.V5, s.P1, s.P2}),
             (QVector<int>{2, 1500, 1200, 30, 30, 100, 0, 3}));
    QCOMPARE(listItems(), QStringList{"Tail"});
    // The middle fibre runs level to the left edge.
    QCOMPARE(board()->image().pixelColor(px(750, 1200)), QColor(200, 0, 0));
    QVERIFY(board()->image() != before);
}

void TestDrag::clickWithoutMovement_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("to"); // where the button goes up, from (2250, 1500)
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("items");
    const QPoint at = px(2250, 1500);
    // On the shank, where any rectangle would be drawn.
    QTest::newRow("hackle, same pixel") << 0 << at << 0 << QStringList();
    QTest::newRow("body, same pixel") << 1 << at << 0 << QStringList();
    QTest::newRow("hackle, one pixel on") << 0 << at + QPoint(1, 0) << 1 << QStringList{"Haccle"};
    QTest::newRow("body, one pixel down") << 1 << at + QPoint(0, 1) << 1 << QStringList{"Body"};
    QTest::newRow("tail, same pixel") << 2 << at << 1 << QStringList{"Tail"};
}

// A press and release on one pixel places no rectangle: the hackle and the
// body draw nothing there and record nothing; the tail is drawn at the click.
void TestDrag::clickWithoutMovement()
{
    QFETCH(int, tool);
    QFETCH(QPoint, to);
    QFETCH(int, steps);
    QFETCH(QStringList, items);
    BODYSHAPE = 3;
    const QImage before = board()->image();
    TOOLNO = int16_t(tool);
    press(board(), px(2250, 1500));
    if (to != px(2250, 1500))
        move(board(), to);
    release(board(), to);
    QCOMPARE(int(STEPTABLE.count(0)), steps);
    QCOMPARE(listItems(), items);
    QCOMPARE(board()->image() != before, steps > 0);
    QCOMPARE(DRAGX2, int16_t(-1));
    QVERIFY(program_->messages.empty());
    // Pressed and released there again after a move away and back: the same.
    press(board(), px(2250, 1500));
    move(board(), px(2700, 1800));
    move(board(), px(2250, 1500));
    release(board(), px(2250, 1500));
    QCOMPARE(int(STEPTABLE.count(0)), tool == 2 ? steps + 1 : steps);
}

void TestDrag::doubleClickIsOneClick_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("from"); // the first click's press
    QTest::addColumn<QPoint>("at");   // its release, and the second click
    QTest::newRow("tail") << 2 << px(1500, 1200) << px(1500, 1200);
    QTest::newRow("body on the shank") << 1 << px(2250, 1440) << px(2400, 1500);
}

// The second press of a double-click comes as a double-click event; the
// board takes only its release, which finds no drag armed.
void TestDrag::doubleClickIsOneClick()
{
    QFETCH(int, tool);
    QFETCH(QPoint, from);
    QFETCH(QPoint, at);
    TOOLNO = int16_t(tool);
    press(board(), from);
    if (from != at)
        move(board(), at);
    release(board(), at);
    const QImage once = board()->image();
    const int count = STEPTABLE.count(0);
    QCOMPARE(count, 1);
    const QStringList items = listItems();

    QTest::mouseDClick(board(), Qt::LeftButton, Qt::NoModifier, at);
    release(board(), at);
    QCOMPARE(STEPTABLE.count(0), int16_t(count));
    QCOMPARE(listItems(), items);
    QVERIFY(board()->image() == once);
    QCOMPARE(DRAGX2, int16_t(-1));
    if (tool == 2)
        QCOMPARE(items, QStringList{"Tail"});
}

void TestDrag::otherButtonsDoNothing()
{
    const QImage before = board()->image();
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        TOOLNO = 1;
        press(board(), px(1800, 1200), b);
        // The move carries the same button that was pressed, without the left one, as a real drag
        // with the right or middle button would.
        move(board(), px(2400, 1800), b);
        QVERIFY(board()->image() == before);
        release(board(), px(2400, 1800), b);
        QCOMPARE(board()->surface().drawMode(), 13);
    }
    QVERIFY(board()->image() == before);
    QCOMPARE(STEPTABLE.count(0), int16_t(0));
    QCOMPARE(DRAGX2, int16_t(-1));
}

void TestDrag::fullDesignTakesNoStep()
{
    // Raising the count alone makes the design full without drawing anything, which is why the
    // board stays bare and the step list is still empty at the end.
    STEPTABLE.setCount(0, MAXSTEPS);
    const QImage before = board()->image();
    BODYSHAPE = 0;
    TOOLNO = 1;
    press(board(), px(1800, 1200));
    move(board(), px(2700, 1800));
    release(board(), px(2700, 1800));
    // The refusal is one message and one beep. It must still erase the outline and disarm the
    // drag, or the next move would go on drawing from this press.
    QCOMPARE(int(program_->messages.size()), 1);
    QCOMPARE(program_->beeps, 1);
    QVERIFY(board()->image() == before);
    QVERIFY(listItems().isEmpty());
    QCOMPARE(STEPTABLE.count(0), MAXSTEPS);
    QCOMPARE(DRAGX2, int16_t(-1));
}

// Press, move and release a hundred times with no pause between, each press
// a good way from the last: every press and every release reaches the board.
void TestDrag::quickSequencesAllRecorded()
{
    TOOLNO = 2;
    for (int i = 0; i < 100; ++i) {
        // Ten columns 24 pixels apart and ten rows 16 pixels apart. The last press, i = 99, is at
        // (3840, 2610) twips and its release 6 by 4 pixels further, still on the board.
        const QPoint at = px(600 + (i % 10) * 360, 450 + (i / 10) * 240);
        press(board(), at);
        move(board(), at + QPoint(6, 4));
        release(board(), at + QPoint(6, 4));
    }
    QCOMPARE(int(STEPTABLE.count(0)), 100);
    QCOMPARE(int(listItems().size()), 100);
}

namespace {
enum class Loss { CtrlTab, ClickOnOther, WindowMenu, MessageBox, CtrlN };
} // namespace
// Needed for a Loss in a test's data column. It stands outside the unnamed namespace because the
// macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Loss)

void TestDrag::dragLostWithItsWindow_data()
{
    QTest::addColumn<Loss>("loss");
    QTest::addColumn<int>("tool");
    QTest::newRow("Ctrl+Tab, tail") << Loss::CtrlTab << 2;
    QTest::newRow("Ctrl+Tab, body") << Loss::CtrlTab << 1;
    QTest::newRow("a click on the other window") << Loss::ClickOnOther << 2;
    QTest::newRow("the window menu") << Loss::WindowMenu << 1;
    QTest::newRow("a message box opens") << Loss::MessageBox << 2;
    // The new design's board is painted before the old one stops being active.
    QTest::newRow("Ctrl+N, body") << Loss::CtrlN << 1;
    QTest::newRow("Ctrl+N, tail") << Loss::CtrlN << 2;
}

// The drag belongs to the board where it began: when its window stops being
// the active one before the release, the outline goes at once, and the
// release draws and records nothing, on that board or in the other design.
void TestDrag::dragLostWithItsWindow()
{
    QFETCH(Loss, loss);
    QFETCH(int, tool);
    QVERIFY(!NEWDESIGN());
    FOOK *other = DESIGNFORM[1];
    QMdiArea *area = program_->form()->mdiArea();
    area->setActiveSubWindow(form()->subWindow());
    QCOMPARE(int(CURDESIGN), 0);
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));

    TOOLNO = int16_t(tool);
    BODYSHAPE = 0;
    const QImage before = board()->image(), otherBefore = other->Picture1->image();
    const QPoint from = px(1800, 1200), to = px(2700, 1800);
    press(board(), from);
    move(board(), to);
    QVERIFY(board()->image() != before);

    bool erasedWhileModal = false;
    switch (loss) {
    case Loss::CtrlTab:
        QTest::keyClick(area->currentSubWindow(), Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Loss::ClickOnOther:
        QTest::mouseClick(other->Text1, Qt::LeftButton);
        break;
    case Loss::WindowMenu: {
        QMenu *menu = program_->form()->WIN_SET;
        emit menu->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().endsWith(QStringLiteral("無題:1")))
                entry = a;
        QVERIFY(entry);
        entry->trigger();
        break;
    }
    case Loss::CtrlN:
        QTest::keyClick(area->currentSubWindow(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(program_->openDesigns().size(), 3);
        break;
    case Loss::MessageBox:
        setMsgBoxHook(nullptr); // a real box this time
        QVERIFY(runModal([] { MsgBox(QStringLiteral("ﾌｧｲﾙが存在しません")); },
                         [&](QDialog *) {
                             erasedWhileModal = board()->image() == before;
                             release(board(), to); // a release while the box is up
                         }));
        QVERIFY(erasedWhileModal);
        break;
    }
    if (loss != Loss::MessageBox)
        QCOMPARE(int(CURDESIGN), loss == Loss::CtrlN ? 2 : 1);
    QVERIFY(board()->image() == before);

    move(board(), to + QPoint(10, 10));
    release(board(), to + QPoint(10, 10));
    QVERIFY(board()->image() == before);
    QVERIFY(other->Picture1->image() == otherBefore);
    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(int(STEPTABLE.count(slot)), 0);
    QVERIFY(listItems().isEmpty());
    QVERIFY(stepListItems(other).isEmpty());

    // Active again, the board takes the next drag as ever.
    area->setActiveSubWindow(form()->subWindow());
    press(board(), from);
    move(board(), to);
    release(board(), to);
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    QCOMPARE(int(STEPTABLE.count(1)), 0);
}

QTEST_MAIN(TestDrag)
#include "test_drag.moc"
