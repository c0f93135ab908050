// A fourth element, registered by this test alone beside the program's three:
// a bead put at a point. Through the element table alone the board draws it,
// the step list lists it, the drag outlines and records it, design files keep
// it and the tying sheet puts it in words; no other file knows of it.
#include <QtTest>
#include <memory>

#include "core/design/DesignFile.h"
#include "core/design/DesignRender.h"
#include "core/elements/ElementTable.h"
#include "core/sheet/SheetLayout.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/elements/ToolTable.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/state/SharedState.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "support/RecordingSurface.h"
#include "support/WindowFixtures.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

constexpr int16_t kBeadKind = 4;

// A round bead at the step's point (V1, V2), P1 pixels across the middle
// from its centre; one of no size draws nothing.
class Bead final : public Element {
public:
    Bead() : Element(kBeadKind, "bead", "Bead", "ビーズ", Placement::Point) {}
    QStringList recipeSettings(const STEPREC &step) const override
    {
        return {u("大きさ ") + RecipeWords::pixels(step.P1)};
    }
    ElementDrawn draw(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        if (step.P1 <= 0)
            return ElementDrawn{};
        const double colour = rgbColour(step.RED, step.GREEN, step.BLUE);
        board.setFillColor(colour);
        board.Circle(step.V1, step.V2, step.P1 * geometry.twipsPerPixel, colour);
        return ElementDrawn{true, DragRect{}};
    }
    // The square round the bead.
    void outline(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        const double r = step.P1 * geometry.twipsPerPixel;
        board.LineBox(step.V1 - r, step.V2 - r, step.V1 + r, step.V2 + r, 0);
    }
};

// Its tool's one setting, kept where the tool's own shared state would be.
int16_t g_beadSize = 6;

class BeadTool final : public ElementTool {
public:
    explicit BeadTool(const Element &bead) : ElementTool(bead) {}
    STEPREC settings() const override
    {
        STEPREC step;
        step.P1 = g_beadSize;
        return step;
    }
    void showDialog() const override {}
};

const Bead kBead;
const BeadTool kBeadTool(kBead);

STEPREC bead(int16_t x, int16_t y, int16_t size, int16_t red, int16_t green, int16_t blue)
{
    return stepRecord({kBeadKind, x, y, 0, 0, 0, red, green, blue, size, 0});
}
// A hackle across the shank, well away from the beads.
const STEPREC kHackle = stepRecord({0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 20, 2});

QPoint px(int xTwips, int yTwips) { return QPoint(xTwips / 15, yTwips / 15); }
void move(QWidget *w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TestElements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aKindIsTakenOnce();
    void drawnWhereverADesignIsDrawn();
    void listedAndSwitchedOnTheBoard();
    void draggedOutlinedAndRecorded();
    void keptInFilesAndPutInWords();

private:
    std::unique_ptr<RunningProgram> program_;
};

void TestElements::initTestCase()
{
    QVERIFY(registerElement(kBead));
    QVERIFY(registerTool(kBeadTool));
    QCOMPARE(elementOf(kBeadKind), &kBead);
    QCOMPARE(toolOf(kBeadKind), &kBeadTool);
}

void TestElements::aKindIsTakenOnce()
{
    // Kept beyond the test, as the table would keep them if it took them.
    static const Bead again;
    static const BeadTool otherTool(again);
    QVERIFY(!registerElement(again));
    QCOMPARE(elementOf(kBeadKind), &kBead);
    QVERIFY(!registerTool(otherTool));
    QCOMPARE(toolOf(kBeadKind), &kBeadTool);
    // The program's own stay what they were.
    QCOMPARE(QString(elementOf(StepKinds::Hackle)->stepText()), QStringLiteral("Haccle"));
    QCOMPARE(&toolOf(StepKinds::Tail)->element(), elementOf(StepKinds::Tail));
    QVERIFY(!toolOf(StepKinds::Wing));
}

void TestElements::drawnWhereverADesignIsDrawn()
{
    DesignData design;
    design.steps = {bead(2175, 1725, 6, 0, 0, 200), kHackle, bead(600, 600, 0, 0, 200, 0)};

    // Its figures as a group of their own, numbered among the live steps.
    RecordingSurface calls;
    renderDesign(calls, design);
    QStringList kinds;
    for (const RecordingSurface::Group &g : calls.groups)
        if (g.className == QStringLiteral("step"))
            kinds << QString::number(g.step) + g.kind;
    QCOMPARE(kinds, (QStringList{"1bead", "2hackle", "3bead"}));
    bool circle = false;
    for (const SurfaceCall &c : calls.calls)
        circle = circle
                 || (c.group >= 0 && calls.groups[std::size_t(c.group)].kind == "bead"
                     && c.matches("Circle", {2175, 1725, 90, rgbColour(0, 0, 200), 1}));
    QVERIFY(circle);

    // In a picture, filled with its colour; the bead of no size leaves the
    // board as it was.
    const QImage image = designImage(design, 1);
    QCOMPARE(image.pixelColor(145, 115), QColor(0, 0, 200));
    QCOMPARE(image.pixelColor(145 + 5, 115), QColor(0, 0, 200));
    QCOMPARE(image.pixelColor(145 + 8, 115), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(40, 40), designImage(DesignData{}, 1).pixelColor(40, 40));
    QVERIFY(designSvg(design).contains("data-kind=\"bead\""));
}

void TestElements::listedAndSwitchedOnTheBoard()
{
    program_ = std::make_unique<RunningProgram>();
    FOOK *f = DESIGNFORM[0];
    STEPREC deleted = bead(3075, 2325, 4, 200, 0, 0);
    deleted.KIND = int16_t(kBeadKind + StepKinds::Deleted);
    putSteps(0, {bead(2175, 1725, 6, 0, 0, 200), deleted, bead(600, 600, 0, 0, 200, 0), kHackle});
    REDRAWSTEPS(f->canvas());
    // The bead of no size draws nothing, and so is not listed.
    QCOMPARE(stepListItems(f), (QStringList{"Bead", "DELETE", "Haccle"}));
    QCOMPARE(f->Picture1->image().pixelColor(px(2175, 1725)), QColor(0, 0, 200));
    QCOMPARE(f->Picture1->image().pixelColor(px(3075, 2325)), QColor(255, 255, 255));

    // The deleted one comes back, drawn in its own colour.
    doubleClickStep(f, 1);
    QCOMPARE(int(STEPTABLE.at(0, 2).KIND), int(kBeadKind));
    QCOMPARE(stepListItems(f), (QStringList{"Bead", "Bead", "Haccle"}));
    QCOMPARE(f->Picture1->image().pixelColor(px(3075, 2325)), QColor(200, 0, 0));
    doubleClickStep(f, 0);
    QCOMPARE(int(STEPTABLE.at(0, 1).KIND), kBeadKind + StepKinds::Deleted);
    QCOMPARE(stepListItems(f), (QStringList{"DELETE", "Bead", "Haccle"}));
    QCOMPARE(f->Picture1->image().pixelColor(px(2175, 1725)), QColor(255, 255, 255));
    program_.reset();
}

void TestElements::draggedOutlinedAndRecorded()
{
    program_ = std::make_unique<RunningProgram>();
    CanvasWidget *board = DESIGNFORM[0]->Picture1;
    const QImage before = board->image();
    TOOLNO = kBeadKind;
    g_beadSize = 4; // 60 twips from the centre
    DRAWRGB = {0, 150, 0};

    // The outline is the square round the bead, inverted, and goes with the pointer.
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, px(1275, 2625));
    const auto inverted = [&](QPoint p) {
        return (board->image().pixel(p) & 0xFFFFFF) == (~before.pixel(p) & 0xFFFFFF);
    };
    QVERIFY(inverted(px(1275, 2625)));
    QVERIFY(inverted(px(1320, 2580)));
    QVERIFY(!inverted(px(1380, 2625)));
    move(board, px(2175, 2625));
    QVERIFY(!inverted(px(1275, 2625)));
    QVERIFY(inverted(px(2175, 2625)));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, px(2175, 2625));

    // Recorded from the tool's setting at the last point, drawn there, listed.
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    const STEPREC &s = STEPTABLE.at(0, 1);
    QCOMPARE((QList<int>{s.KIND, s.V1, s.V2, s.RED, s.GREEN, s.BLUE, s.P1}),
             (QList<int>{kBeadKind, 2175, 2625, 0, 150, 0, 4}));
    QCOMPARE(stepListItems(DESIGNFORM[0]), QStringList{"Bead"});
    QCOMPARE(board->image().pixelColor(px(2175, 2625)), QColor(0, 150, 0));
    QCOMPARE(board->image().pixel(px(1275, 2625)), before.pixel(px(1275, 2625)));
    QCOMPARE(board->image().pixel(px(2175 + 90, 2625)), before.pixel(px(2175 + 90, 2625)));

    // A bead the tool makes of no size draws nothing and is not recorded,
    // and its outline is gone.
    g_beadSize = 0;
    const QImage drawn = board->image();
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, px(3600, 600));
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    QVERIFY(board->image() == drawn);
    program_.reset();
}

void TestElements::keptInFilesAndPutInWords()
{
    program_ = std::make_unique<RunningProgram>();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beads.qrw"));
    TOOLNO = kBeadKind;
    g_beadSize = 5;
    DRAWRGB = {120, 0, 160};
    QTest::mouseClick(DESIGNFORM[0]->Picture1, Qt::LeftButton, Qt::NoModifier, px(1875, 2175));
    QVERIFY(FILESAVE(path, QStringLiteral("beads"), -1));
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes.right(22), leWords({kBeadKind, 1875, 2175, 0, 0, 0, 120, 0, 160, 5, 0}));

    // Opened again: drawn and listed in a window of its own.
    QVERIFY(openDesignFile(path));
    FOOK *opened = DESIGNFORM[1];
    QVERIFY(opened && opened->isLoaded());
    QCOMPARE(stepListItems(opened), QStringList{"Bead"});
    QCOMPARE(opened->Picture1->image().pixelColor(px(1875, 2175)), QColor(120, 0, 160));

    // The tying sheet's recipe names it and its setting.
    DesignData design;
    QVERIFY(readDesignFile(path, design));
    design.steps.push_back(kHackle);
    const SheetLayout layout = layoutSheet(design);
    QStringList elements, settings;
    for (const SheetPage &page : layout.pages)
        for (const SheetItem &item : page.items) {
            if (item.role == SheetRole::RecipeElement)
                elements << item.text;
            if (item.role == SheetRole::RecipeSettings && item.step == 1)
                settings << item.text;
        }
    QCOMPARE(elements, (QStringList{u("ビーズ"), u("ハックル")}));
    QCOMPARE(settings.join(QString()), u("大きさ 5 ピクセル"));
    program_.reset();
}

QTEST_MAIN(TestElements)
#include "test_elements.moc"
