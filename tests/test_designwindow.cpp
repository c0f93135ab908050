// The design window: its board on both backgrounds, the step list rebuilt
// from the step table, the double-click that deletes and restores a step,
// the caption that follows the name, and the steps recorded in the slot of
// the active window.
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/FrameBox.h"
#include "ui/platform/ListBox.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The board's pixel at a point given in twips.
QColor boardAt(FOOK *f, double x, double y) { return f->Picture1->image().pixelColor(int(x / 15), int(y / 15)); }

// Whether the colour shows anywhere in a rectangle of the board, in twips.
bool boardShows(FOOK *f, const QRectF &twips, const QColor &c)
{
    const QImage im = f->Picture1->image();
    const QRect px(int(twips.left() / 15), int(twips.top() / 15), int(twips.width() / 15), int(twips.height() / 15));
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (im.pixelColor(x, y) == c)
                return true;
    return false;
}

QStringList listed(const FOOK *f) { return stepListItems(f); }

// A rectangle across the shank line at y 1500.
STEPREC hackleStep(int red, int green, int blue)
{
    return stepRecord({0, 1800, 1200, 2400, 1800, 0, int16_t(red), int16_t(green), int16_t(blue), 5, 2});
}
// An oval, filled with its colour.
STEPREC bodyStep(int red, int green, int blue, int x1 = 1800, int x2 = 3000)
{
    return stepRecord({1, int16_t(x1), 1350, int16_t(x2), 1650, 0, int16_t(red), int16_t(green), int16_t(blue), 0, 0});
}
STEPREC tailStep(int red, int green, int blue)
{
    return stepRecord({2, 1500, 1500, 30, 30, 60, int16_t(red), int16_t(green), int16_t(blue), 0, 3});
}
STEPREC ofKind(int kind)
{
    STEPREC s = tailStep(1, 2, 3);
    s.KIND = int16_t(kind);
    return s;
}

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kLightGrey(192, 192, 192), kDarkGrey(128, 128, 128);
} // namespace

class TestDesignWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { program = std::make_unique<RunningProgram>(); }
    void cleanup() { program.reset(); }

    void boardColours_data();
    void boardColours();
    void sameBackgroundAgainRepaintsNothing();
    void backgroundCaptionSitsOnTheBorder();
    void backgroundRedrawsTheSteps();
    void redrawListsOneItemPerRow();
    void toggleKeepsSelectionAndScroll();
    void deletedStepComesBack_data();
    void deletedStepComesBack();
    void doubleClickWithoutSelection();
    void toggleFindsTheRowOfItsItem();
    void captionFollowsTheName_data();
    void captionFollowsTheName();
    void stepsGoToTheActiveWindowsSlot();
    void addStepRecords_data();
    void addStepRecords();
    void fullSlotTakesNoMore();

private:
    std::unique_ptr<RunningProgram> program;
};

void TestDesignWindow::boardColours_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QPointF>("twips");
    QTest::addColumn<QColor>("colour");
    const struct {
        const char *what;
        QPointF at;
        int part; // 0 background, 1 grid, 2 hook
    } points[] = {
        {"between grid lines", {75, 75}, 0},
        {"middle of a cell", {2325, 2325}, 0},
        {"right of the last column", {4425, 1425}, 0},
        {"below the last row", {1425, 2925}, 0},
        {"first horizontal line", {75, 150}, 1},
        {"first vertical line", {150, 75}, 1},
        {"last lines cross", {4350, 2850}, 1},
        {"shank", {2475, 1500}, 2},
        {"shank start", {1575, 1500}, 2},
        {"bend, leftmost", {900, 1950}, 2},
        {"eye stroke", {3375, 1575}, 2},
        {"point", {1725, 2400}, 2},
    };
    const QColor white[3] = {kWhite, kLightGrey, kBlack};
    const QColor black[3] = {kBlack, kDarkGrey, kLightGrey};
    for (const auto &p : points) {
        QTest::addRow("white: %s", p.what) << 0 << p.at << white[p.part];
        QTest::addRow("black: %s", p.what) << 1 << p.at << black[p.part];
    }
}

void TestDesignWindow::boardColours()
{
    QFETCH(int, option);
    QFETCH(QPointF, twips);
    QFETCH(QColor, colour);
    FOOK *f = DESIGNFORM[0];
    if (option == 1)
        QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    QVERIFY(f->Option1[option]->isChecked());
    QCOMPARE(boardAt(f, twips.x(), twips.y()), colour);
    if (option == 1) {
        // And back to white, the same as a new board.
        QTest::mouseClick(f->Option1[0], Qt::LeftButton);
        QCOMPARE(boardAt(f, twips.x(), twips.y()), (colour == kBlack      ? kWhite
                                                    : colour == kDarkGrey ? kLightGrey
                                                                          : kBlack));
    }
}

void TestDesignWindow::sameBackgroundAgainRepaintsNothing()
{
    FOOK *f = DESIGNFORM[0];
    f->board().Line(0, 2325, 4500, 2325, 255); // a red mark across the board
    QCOMPARE(boardAt(f, 2325, 2325), QColor(255, 0, 0));
    QTest::mouseClick(f->Option1[0], Qt::LeftButton); // already selected
    QCOMPARE(boardAt(f, 2325, 2325), QColor(255, 0, 0));
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    QCOMPARE(boardAt(f, 2325, 2325), kBlack);
}

// The frame 背景色 draws its caption on its top border line, as the
// platform's frames do, well clear of the option " 白 " below.
void TestDesignWindow::backgroundCaptionSitsOnTheBorder()
{
    FOOK *f = DESIGNFORM[0];
    QCOMPARE(f->Frame1->title(), u("背景色"));
    const QImage im = f->Frame1->grab().toImage();
    const QColor ground = f->Frame1->palette().color(QPalette::Button);
    // The border's top line, where it passes right of the caption.
    int line = -1;
    for (int y = 0; y < im.height() && line < 0; ++y)
        if (im.pixelColor(im.width() - 6, y) != ground)
            line = y;
    QVERIFY(line >= 0);
    // The first run of rows with black strokes right of that: the caption.
    auto inked = [&im](int y) {
        for (int x = 6; x < im.width() / 2; ++x)
            if (qGray(im.pixel(x, y)) < 64)
                return true;
        return false;
    };
    int top = 0;
    while (top < im.height() && !inked(top))
        ++top;
    int bottom = top;
    while (bottom + 1 < im.height() && inked(bottom + 1))
        ++bottom;
    QVERIFY2(top < line && line < bottom,
             qPrintable(QStringLiteral("line %1, caption %2..%3").arg(line).arg(top).arg(bottom)));
    QVERIFY(bottom < f->Option1[0]->geometry().top());
    // The line is broken where the caption stands.
    int gap = 0;
    for (int x = 6; x < im.width() / 2; ++x)
        gap += im.pixelColor(x, line) == ground;
    QVERIFY(gap > 0);
}

void TestDesignWindow::backgroundRedrawsTheSteps()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(0, {bodyStep(0, 200, 0), ofKind(11)});
    const QRectF inside(2100, 1380, 600, 90); // within the body, above the shank line
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    QCOMPARE(boardAt(f, 2475, 1425), QColor(0, 200, 0));
    QVERIFY(!boardShows(f, QRectF(75, 75, 1200, 1200), kWhite));
    QCOMPARE(listed(f), (QStringList{"Body", "DELETE"}));
    QCOMPARE(f->ListIndex(), 0); // the last live step
    QTest::mouseClick(f->Option1[0], Qt::LeftButton);
    QVERIFY(boardShows(f, inside, QColor(0, 200, 0)));
    QCOMPARE(boardAt(f, 75, 75), kWhite);
    QCOMPARE(listed(f), (QStringList{"Body", "DELETE"}));
}

void TestDesignWindow::redrawListsOneItemPerRow()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(0, {hackleStep(200, 0, 0), bodyStep(0, 0, 200), ofKind(7), tailStep(0, 150, 0), ofKind(10), ofKind(12),
                 ofKind(13), ofKind(19), ofKind(-1)});
    // The values in force before the redraw, which it must give back.
    DRAWRGB[0] = 11;
    DRAWRGB[1] = 22;
    DRAWRGB[2] = 33;
    HACKLEANGLE = 40;
    HACKLEPITCH = 7;
    BODYSHAPE = 2;
    TAILUPPER = 12;
    TAILLOWER = 13;
    TAILLENGTH = 140;
    TAILSTYLE = 3;
    TAILCOUNT = 9;
    const QList<STEPREC> before{STEPTABLE.at(0, 1), STEPTABLE.at(0, 2)};

    REDRAWSTEPS(f->canvas());

    // Each drawn or deleted step once, in table order; kinds outside 0..2 and
    // 10..13 are neither drawn nor listed.
    QCOMPARE(listed(f), (QStringList{"Haccle", "Body", "Tail", "DELETE", "DELETE", "DELETE"}));
    QCOMPARE(f->ListIndex(), 2);
    QVERIFY(boardShows(f, QRectF(1800, 1200, 600, 600), QColor(200, 0, 0)));
    QVERIFY(boardShows(f, QRectF(1800, 1350, 1200, 300), QColor(0, 0, 200)));
    QVERIFY(boardShows(f, QRectF(600, 1050, 900, 900), QColor(0, 150, 0)));

    QCOMPARE((QList<int>{DRAWRGB[0], DRAWRGB[1], DRAWRGB[2]}), (QList<int>{11, 22, 33}));
    QCOMPARE(HACKLEANGLE, 40.0f);
    QCOMPARE(int(HACKLEPITCH), 7);
    QCOMPARE(int(BODYSHAPE), 2);
    QCOMPARE(TAILUPPER, 12.0f);
    QCOMPARE(TAILLOWER, 13.0f);
    QCOMPARE(TAILLENGTH, 140.0f);
    QCOMPARE(int(TAILSTYLE), 3);
    QCOMPARE(int(TAILCOUNT), 9);
    // No drag is left armed, and the rows drawn are unchanged.
    QCOMPARE(int(DRAGX2), -1);
    QCOMPARE(int(DRAGY2), -1);
    QCOMPARE(int(STEPTABLE.count(0)), 9);
    QCOMPARE(std::memcmp(&STEPTABLE.at(0, 1), &before[0], sizeof(STEPREC)), 0);
    QCOMPARE(std::memcmp(&STEPTABLE.at(0, 2), &before[1], sizeof(STEPREC)), 0);

    // A second redraw lists the same, not twice as much.
    REDRAWSTEPS(f->canvas());
    QCOMPARE(stepListCount(f), 6);
}

void TestDesignWindow::toggleKeepsSelectionAndScroll()
{
    FOOK *f = DESIGNFORM[0];
    std::vector<STEPREC> steps(40, tailStep(0, 0, 100));
    steps[14] = bodyStep(230, 0, 230, 3000, 3300); // the one to toggle, on its own stretch
    putSteps(0, steps);
    REDRAWSTEPS(f->canvas());
    QVERIFY(QTest::qWaitForWindowExposed(program->form()));
    QCOMPARE(stepListCount(f), 40);
    QVERIFY(boardShows(f, QRectF(3000, 1350, 300, 300), QColor(230, 0, 230)));

    f->setTopIndex(10);
    QCOMPARE(f->TopIndex(), 10);
    QAbstractItemView *list = f->lstSTEP;
    auto doubleClickItem = [&](int i) {
        const QRect r = list->visualRect(list->model()->index(i, 0));
        QVERIFY(list->viewport()->rect().contains(r.center()));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(waitForRedraws());
    };

    doubleClickItem(14);
    QCOMPARE(int(STEPTABLE.at(0, 15).KIND), 11);
    QCOMPARE(stepListCount(f), 40);
    QCOMPARE(stepListItems(f).value(14), QStringLiteral("DELETE"));
    QCOMPARE(stepListItems(f).value(13), QStringLiteral("Tail"));
    QCOMPARE(f->ListIndex(), 14);
    QCOMPARE(f->TopIndex(), 10);
    QVERIFY(!boardShows(f, QRectF(3000, 1350, 300, 300), QColor(230, 0, 230)));
    QCOMPARE(int(STEPTABLE.count(0)), 40);

    doubleClickItem(14);
    QCOMPARE(int(STEPTABLE.at(0, 15).KIND), 1);
    QCOMPARE(stepListItems(f).value(14), QStringLiteral("Body"));
    QCOMPARE(f->ListIndex(), 14);
    QCOMPARE(f->TopIndex(), 10);
    QVERIFY(boardShows(f, QRectF(3000, 1350, 300, 300), QColor(230, 0, 230)));

    // On a black board the toggle repaints black.
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    f->setTopIndex(20);
    doubleClickItem(22);
    QCOMPARE(int(STEPTABLE.at(0, 23).KIND), 12);
    QCOMPARE(boardAt(f, 75, 2925), kBlack);
    QCOMPARE(f->TopIndex(), 20);
    QCOMPARE(f->ListIndex(), 22);
}

void TestDesignWindow::deletedStepComesBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QRectF>("place"); // where the step shows its colour, in twips
    QTest::newRow("hackle") << 0 << u("Haccle") << QRectF(1800, 1200, 600, 600);
    QTest::newRow("body") << 1 << u("Body") << QRectF(1800, 1350, 1100, 300);
    QTest::newRow("tail") << 2 << u("Tail") << QRectF(600, 1050, 900, 900);
}

// Each kind, switched off and back on by double-clicks, comes back as it was:
// its record, its item and its figures, the board as before it went.
void TestDesignWindow::deletedStepComesBack()
{
    QFETCH(int, kind);
    QFETCH(QString, item);
    QFETCH(QRectF, place);
    FOOK *f = DESIGNFORM[0];
    const QColor red(200, 0, 0);
    const STEPREC step = kind == 0 ? hackleStep(200, 0, 0) : kind == 1 ? bodyStep(200, 0, 0) : tailStep(200, 0, 0);
    // A step before it, clear of it, which stays through both switches.
    putSteps(0, {bodyStep(0, 0, 200, 3000, 3300), step});
    REDRAWSTEPS(f->canvas());
    QVERIFY(QTest::qWaitForWindowExposed(program->form()));
    QCOMPARE(listed(f), (QStringList{"Body", item}));
    QVERIFY(boardShows(f, place, red));
    const QImage drawn = f->Picture1->image();

    doubleClickStep(f, 1);
    QCOMPARE(int(STEPTABLE.at(0, 2).KIND), kind + StepKinds::Deleted);
    QCOMPARE(listed(f), (QStringList{"Body", "DELETE"}));
    QVERIFY(!boardShows(f, place, red));
    QVERIFY(boardShows(f, QRectF(3050, 1350, 250, 300), QColor(0, 0, 200)));

    doubleClickStep(f, 1);
    QCOMPARE(std::memcmp(&STEPTABLE.at(0, 2), &step, sizeof(STEPREC)), 0);
    QCOMPARE(listed(f), (QStringList{"Body", item}));
    QCOMPARE(f->ListIndex(), 1);
    QVERIFY(f->Picture1->image() == drawn);
    QCOMPARE(int(STEPTABLE.count(0)), 2);
}

void TestDesignWindow::doubleClickWithoutSelection()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(0, {tailStep(0, 0, 100), ofKind(12)});
    REDRAWSTEPS(f->canvas());
    QVERIFY(QTest::qWaitForWindowExposed(program->form()));
    f->setListIndex(-1);
    QCOMPARE(f->ListIndex(), -1);
    // Below the two items, where there is nothing to pick.
    QTest::mouseDClick(f->lstSTEP->viewport(), Qt::LeftButton, {}, QPoint(10, f->lstSTEP->viewport()->height() - 5));
    QCOMPARE(int(STEPTABLE.at(0, 1).KIND), 2);
    QCOMPARE(int(STEPTABLE.at(0, 2).KIND), 12);
    QCOMPARE(listed(f), (QStringList{"Tail", "DELETE"}));
}

// A file written by other software may hold steps that draw nothing and so
// are not listed: a hackle clear of the shank, a kind no tool records. The
// items after them stand for later rows than their places in the list.
void TestDesignWindow::toggleFindsTheRowOfItsItem()
{
    const STEPREC offShank = stepRecord({0, 1800, 2400, 2400, 2700, 0, 255, 0, 0, 30, 2});
    const STEPREC unknown = stepRecord({7, 1500, 1500, 30, 30, 60, 1, 2, 3, 0, 3});
    const STEPREC body = bodyStep(230, 0, 230, 3000, 3300);
    const STEPREC tail = tailStep(0, 0, 200);
    const std::vector<STEPREC> rows{offShank, unknown, body, tail};
    QByteArray file = QByteArray("QRW10\r\n", 7) + leWords({3, 0}) + "odd";
    for (const STEPREC &r : rows)
        file += leWords({r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foreign.qrw"));
    writeAll(path, file);
    QVERIFY(openDesignFile(path));
    FOOK *f = DESIGNFORM[1];
    QVERIFY(f && f->isLoaded());
    QVERIFY(QTest::qWaitForWindowExposed(program->form()));
    QCOMPARE(listed(f), (QStringList{"Body", "Tail"}));
    const QRectF bodyPlace(3000, 1350, 300, 300);
    QVERIFY(boardShows(f, bodyPlace, QColor(230, 0, 230)));

    QAbstractItemView *list = f->lstSTEP;
    auto doubleClickItem = [&](int i) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(i, 0)).center());
        QVERIFY(waitForRedraws());
    };
    // The first item is the body, in row 3.
    doubleClickItem(0);
    QCOMPARE(int(STEPTABLE.at(1, 3).KIND), 11);
    for (int row : {1, 2, 4})
        QCOMPARE(int(STEPTABLE.at(1, row).KIND), int(rows[std::size_t(row - 1)].KIND));
    QCOMPARE(listed(f), (QStringList{"DELETE", "Tail"}));
    QCOMPARE(f->ListIndex(), 0);
    QVERIFY(!boardShows(f, bodyPlace, QColor(230, 0, 230)));

    // The second is the tail, in row 4; and the body comes back.
    doubleClickItem(1);
    QCOMPARE(int(STEPTABLE.at(1, 4).KIND), 12);
    QCOMPARE(listed(f), (QStringList{"DELETE", "DELETE"}));
    doubleClickItem(0);
    QCOMPARE(int(STEPTABLE.at(1, 3).KIND), 1);
    QCOMPARE(int(STEPTABLE.at(1, 1).KIND), 0);
    QCOMPARE(int(STEPTABLE.at(1, 2).KIND), 7);
    QCOMPARE(listed(f), (QStringList{"Body", "DELETE"}));
    QVERIFY(boardShows(f, bodyPlace, QColor(230, 0, 230)));
}

void TestDesignWindow::captionFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("typed") << QStringLiteral("Royal Coachman");
    QTest::newRow("japanese") << u("エルクヘア・カディス");
    QTest::newRow("cleared") << QString();
    QTest::newRow("blanks") << QStringLiteral("  ");
}

void TestDesignWindow::captionFollowsTheName()
{
    QFETCH(QString, name);
    FOOK *f = DESIGNFORM[0];
    f->Text1->selectAll();
    QTest::keyClick(f->Text1, Qt::Key_Delete);
    QCOMPARE(f->subWindow()->windowTitle(), QString());
    f->Text1->insert(name); // as typed or pasted in
    QCOMPARE(f->subWindow()->windowTitle(), name);
    QCOMPARE(f->windowTitle(), name);
}

void TestDesignWindow::stepsGoToTheActiveWindowsSlot()
{
    program->form()->NEW_W->trigger();
    QCOMPARE(int(CURDESIGN), 1);
    // The user clicks into the first design window.
    QVERIFY(QTest::qWaitForWindowExposed(program->form()));
    QTest::mouseClick(DESIGNFORM[0]->Text1, Qt::LeftButton);
    QCOMPARE(program->currentChild(), DESIGNFORM[0]->subWindow());
    QCOMPARE(int(CURDESIGN), 0);

    TOOLNO = 2;
    DRAGX2 = 1200;
    DRAGY2 = 900;
    ADDSTEP();
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    QCOMPARE(int(STEPTABLE.count(1)), 0);
    QCOMPARE(int(STEPTABLE.at(0, 1).V1), 1200);
    // The table grew for every slot; slot 1's new row is zeros.
    QCOMPARE(STEPTABLE.lastRow(), 1);
    QCOMPARE(int(STEPTABLE.at(1, 1).KIND), 0);
    QCOMPARE(int(STEPTABLE.at(1, 1).V1), 0);
}

void TestDesignWindow::addStepRecords_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QList<int>>("words");
    // KIND, V1..V5, RED, GREEN, BLUE, P1, P2 from the state set in the test.
    QTest::newRow("hackle") << 0 << QList<int>{0, 100, 200, 300, 400, 0, 10, 20, 30, 46, 4};
    QTest::newRow("body") << 1 << QList<int>{1, 100, 200, 300, 400, 0, 10, 20, 30, 2, 0};
    QTest::newRow("tail") << 2 << QList<int>{2, 300, 400, 12, 14, 80, 10, 20, 30, 3, 5};
}

void TestDesignWindow::addStepRecords()
{
    QFETCH(int, tool);
    QFETCH(QList<int>, words);
    // Steps already in slot 0 and in another open slot stay as they are.
    putSteps(0, {tailStep(1, 1, 1)});
    program->form()->NEW_W->trigger();
    putSteps(1, {tailStep(2, 2, 2), tailStep(3, 3, 3)});
    program->form()->mdiArea()->setActiveSubWindow(DESIGNFORM[0]->subWindow());
    QCOMPARE(int(CURDESIGN), 0);

    TOOLNO = int16_t(tool);
    DRAGX1 = 100;
    DRAGY1 = 200;
    DRAGX2 = 300;
    DRAGY2 = 400;
    DRAWRGB[0] = 10;
    DRAWRGB[1] = 20;
    DRAWRGB[2] = 30;
    HACKLEANGLE = 45.5f; // stored rounded, halves to even
    HACKLEPITCH = 4;
    BODYSHAPE = 2;
    TAILUPPER = 12;
    TAILLOWER = 14.5f;
    TAILLENGTH = 80;
    TAILSTYLE = 3;
    TAILCOUNT = 5;
    ADDSTEP();

    QCOMPARE(int(STEPTABLE.count(0)), 2);
    const STEPREC &r = STEPTABLE.at(0, 2);
    QCOMPARE((QList<int>{r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2}), words);
    QCOMPARE(int(STEPTABLE.count(1)), 2);
    QCOMPARE(int(STEPTABLE.at(1, 2).RED), 3);
    QCOMPARE(int(STEPTABLE.at(0, 1).RED), 1);
    QVERIFY(program->said.isEmpty());
}

void TestDesignWindow::fullSlotTakesNoMore()
{
    STEPTABLE.growTo(MAXSTEPS);
    STEPTABLE.setCount(0, MAXSTEPS);
    TOOLNO = 2;
    DRAGX2 = 10;
    DRAGY2 = 10;
    QVERIFY(slotIsFull(0));
    ADDSTEP();
    QCOMPARE(int(STEPTABLE.count(0)), int(MAXSTEPS));
    QCOMPARE(STEPTABLE.lastRow(), int(MAXSTEPS));
    QCOMPARE(program->said.size(), 2);
    QCOMPARE(program->said[0], QStringLiteral("beep"));
    QVERIFY(program->said[1].startsWith(u("message|これ以上ステップを増やすことはできません")));

    // One step less is still taken.
    STEPTABLE.setCount(0, MAXSTEPS - 1);
    QVERIFY(!slotIsFull(0));
    ADDSTEP();
    QCOMPARE(int(STEPTABLE.count(0)), int(MAXSTEPS));
    QCOMPARE(int(STEPTABLE.at(0, MAXSTEPS).V1), 10);
    QCOMPARE(program->said.size(), 2);
}

QTEST_MAIN(TestDesignWindow)
#include "test_designwindow.moc"
