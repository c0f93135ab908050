/*
 * Builds the hackle settings dialog and the tool that ties it to drawing, recording and editing.
 * The angle and the spacing live in HACKLEANGLE and HACKLEPITCH, not in the dialog, so a change
 * takes effect without waiting for OK. Activate copies them into the controls and draws both
 * previews; after that the scroll bar handlers write them. The previews are never cleared as a
 * whole: the old lines are drawn again in colour 15 and the new ones in colour 0, so each handler
 * must draw once before it stores the new value.
 */
#include "ui/elements/HackleDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/DialogHelpers.h"
#include "core/base/Numeric.h"
#include "ui/state/SharedState.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "ui/platform/ScrollBar.h"
#include "ui/platform/Twips.h"
#include "core/elements/Strokes.h"
#include "ui/elements/EditingForm.h"
#include "ui/elements/Renderers.h"
#include "ui/platform/MainFormAccess.h"

namespace {
// Where the angle preview's V stands. They outlive the dialog: the first
// activation of a run erases and draws with them before they are computed.
float ANGLEX = 0;
float ANGLEY = 0;
int16_t ANGLELEN = 0;

// Seven significant digits hide the tail a float gains when widened to double: 0.1f shows as 0.1,
// 22.5f as 22.5 and 30.0f as 30.
QString decimalText(float v) { return QString::number(double(v), 'g', 7); }

QLineEdit *makeNumberBox(QWidget *parent, double left, double top, double width, double height)
{
    auto *box = new QLineEdit(parent);
    box->setFont(layoutFont("ＭＳ Ｐゴシック", 10.8));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(box, left, top, width, height);
    return box;
}
} // namespace

HackleDialog::HackleDialog(QWidget *parent)
    : SettingsDialog(parent, "Hackle", QString::fromUtf8("ハックル"), "hackle", 4620, 2916)
{
    const QFont heading = layoutFont("ＭＳ ゴシック", 10.8);
    const QFont caption = layoutFont("ＭＳ Ｐゴシック", 9.6);

    // The angle half.
    makeLabel(this, QString::fromUtf8("角度設定"), 192, 144, 1056, 252, heading);
    new LineFigure(this, 144, 360, 1092, 360);
    auto *box1 = new BorderedBox(this, 132, 480, 1944, 1212, QPalette::Base);
    Picture1 = box1->addCanvas();
    HScroll1 = new ScrollBar(Qt::Horizontal, this, 0, 90, 0, 1, 10);
    placeTwips(HScroll1, 132, 1692, 1944, 252);
    auto *Picture4 = new BorderedBox(this, 1128, 1944, 510, 315, QPalette::Button);
    auto *Label1 = makeLabel(Picture4, QString::fromUtf8("角度"), 0, 0, 465, 270, caption);
    Picture4->placeInside(Label1, 15, 30, 465, 270);
    Text1 = makeNumberBox(this, 1632, 1944, 456, 324);

    // The spacing half.
    makeLabel(this, QString::fromUtf8("間隔"), 2604, 144, 516, 252, heading);
    new LineFigure(this, 2556, 360, 3084, 360);
    auto *box2 = new BorderedBox(this, 2532, 492, 1944, 1212, QPalette::Base);
    Picture2 = box2->addCanvas();
    HScroll2 = new ScrollBar(Qt::Horizontal, this, 1, 30, 1, 1, 10);
    placeTwips(HScroll2, 2520, 1692, 1944, 252);
    auto *Picture3 = new BorderedBox(this, 3495, 1950, 510, 315, QPalette::Button);
    auto *Label2 = makeLabel(Picture3, QString::fromUtf8("間隔"), 0, 0, 465, 255, caption);
    Picture3->placeInside(Label2, 15, 30, 465, 255);
    Text2 = makeNumberBox(this, 4008, 1956, 456, 324);

    Close = addOkButton(3375, 2520);
    new PictureImage(this, "hackle", 72, 2376, 384, 384);

    HScroll1->setToolTip(QString::fromUtf8("ハックルの角度"));
    HScroll2->setToolTip(QString::fromUtf8("ハックルの間隔"));
    // What a screen reader calls each control: the pictures have no caption.
    HScroll1->setAccessibleName(QString::fromUtf8("ハックルの角度"));
    HScroll2->setAccessibleName(QString::fromUtf8("ハックルの間隔"));
    Text1->setAccessibleName(QString::fromUtf8("ハックルの角度の値"));
    Text2->setAccessibleName(QString::fromUtf8("ハックルの間隔の値"));
    Picture1->setAccessibleName(QString::fromUtf8("角度の見本"));
    Picture2->setAccessibleName(QString::fromUtf8("間隔の見本"));

    // Scroll bars take the focus when clicked, so that leaving a box commits it.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll2->setFocusPolicy(Qt::StrongFocus);

    // Change and Scroll share one handler, which may therefore run twice for the same value; the
    // second run paints over the lines and draws the same ones again.
    connect(HScroll1, &ScrollBar::Change, this, [this] { HScroll1Change(); });
    connect(HScroll1, &ScrollBar::Scroll, this, [this] { HScroll1Change(); });
    connect(HScroll2, &ScrollBar::Change, this, [this] { HScroll2Change(); });
    connect(HScroll2, &ScrollBar::Scroll, this, [this] { HScroll2Change(); });
    // The limits repeat the range given to the bar above, 0 to 90 here and 1 to 30 below, so a new
    // range has to be set in both places.
    NumericEntry::attach(
        Text1, HScroll1, [] { return 0.0; }, [] { return 90.0; }, true);
    NumericEntry::attach(
        Text2, HScroll2, [] { return 1.0; }, [] { return 30.0; }, true);

    CENTERFORM(this);
}

Surface &HackleDialog::angleBox() { return Picture1->surface(); }
Surface &HackleDialog::spacingBox() { return Picture2->surface(); }

// The V of the outermost fibres' directions, opening upwards.
void HackleDialog::drawAngle(double colour)
{
    // Both arms lean away from the upright at 90 degrees: an angle of 30 gives lines at 60 and
    // 120. The second arm starts one unit further left than the first.
    POLARLINE(angleBox(), ANGLEX, ANGLEY, ANGLELEN, 90.0f - HACKLEANGLE, colour);
    POLARLINE(angleBox(), ANGLEX - 1.0f, ANGLEY, ANGLELEN, 90.0f + HACKLEANGLE, colour);
}

// Vertical lines HACKLEPITCH pixels apart, 10 pixels clear of every edge.
void HackleDialog::drawSpacing(double colour)
{
    const float step = float(HACKLEPITCH) * TWIPSPERPIXEL;
    if (!(step > 0))
        return; // a spacing below 1 (from a design file) would never advance
    Surface &box = spacingBox();
    const float margin = 10.0f * TWIPSPERPIXEL;
    // The number of the last line, counting from 0, with 10 pixels taken off at either side. In a
    // box 120 pixels wide and at a pitch of 10 it is (120 - 20) / 10 = 10, which makes 11 lines,
    // at 10, 20 and so on up to 110.
    const float last = (float(box.ScaleWidth()) - 20.0f * TWIPSPERPIXEL) / step;
    // The height comes from the angle box; it serves here because both boxes are built 1944 by
    // 1212.
    const float bottom = float(angleBox().ScaleHeight()) - margin;
    for (int i = 0; float(i) <= last; ++i) {
        // Worked out from i each time rather than added up, so that rounding does not build up
        // across the box.
        const float x = margin + float(i) * step;
        box.Line(x, margin, x, bottom, colour);
    }
}

void HackleDialog::Activate()
{
    Text1->setText(decimalText(HACKLEANGLE));
    HScroll1->setValueVb(roundToInt16(HACKLEANGLE));
    // The V stands 10 pixels above the bottom edge, midway across. These values have to be in
    // place before drawAngle below, which reads them along with HACKLEANGLE.
    ANGLEY = float(angleBox().ScaleHeight()) - 10.0f * TWIPSPERPIXEL;
    ANGLEX = float(angleBox().ScaleWidth()) / 2.0f;
    ANGLELEN = roundToInt16(angleBox().ScaleWidth() / 2.0 - 10.0);
    drawAngle(PALETTE16(0));

    Text2->setText(decimalText(HACKLEPITCH));
    HScroll2->setValueVb(HACKLEPITCH);
    drawSpacing(PALETTE16(0));
}

void HackleDialog::HScroll1Change()
{
    const int value = HScroll1->Value();
    // drawAngle reads HACKLEANGLE, so this must run while the old angle is still there. Going from
    // 20 to 30, it covers the lines at 70 and 110 degrees, and the call at the end draws those at
    // 60 and 120.
    drawAngle(PALETTE16(15));
    Text1->setText(plainInteger(value));
    HACKLEANGLE = float(value);
    drawAngle(PALETTE16(0));
}

void HackleDialog::HScroll2Change()
{
    const int value = HScroll2->Value();
    // The old pitch decides which lines are covered; once HACKLEPITCH has changed, the lines on
    // show could no longer be found again.
    drawSpacing(PALETTE16(15));
    Text2->setText(plainInteger(value));
    HACKLEPITCH = int16_t(value);
    drawSpacing(PALETTE16(0));
}

void showHackleDialog()
{
    HackleDialog dialog(mainFormWidget());
    dialog.exec();
}

namespace {
// Maps the hackle's settings to step words: P1 is the angle, P2 the spacing. settings and
// putSettings must agree on this, because editing a recorded step passes through both.
class HackleTool final : public ElementTool {
public:
    HackleTool() : ElementTool(hackleElement()) {}
    STEPREC settings() const override
    {
        STEPREC step;
        step.P1 = roundToInt16(HACKLEANGLE);
        step.P2 = HACKLEPITCH;
        return step;
    }
    // DRAWHACKLE reports failure, hence the negation. It takes HACKLEANGLE unrounded, whereas the
    // default draw would go through a step, where P1 is a whole number.
    bool draw(DesignCanvas window) const override { return !DRAWHACKLE(window); }
    void showDialog() const override { showHackleDialog(); }
    void putSettings(const STEPREC &step) const override
    {
        HACKLEANGLE = step.P1;
        HACKLEPITCH = step.P2;
    }
    bool editDialog(double &colour) const override { return editInForm<HackleDialog>(colour); }
};
} // namespace

const ElementTool &hackleTool()
{
    // Made on the first call and kept for the rest of the run, so the tool table can hold its
    // address.
    static const HackleTool tool;
    return tool;
}
