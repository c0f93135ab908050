/*
 * Builds the tail settings dialog, with a live preview, and the tool that ties it to drawing,
 * recording and editing. Style, count, length and spreads live in the shared TAIL words; Activate
 * loads the controls from them and each handler writes its own word back at once. The preview goes
 * through DRAWTAIL, which reads those same words, so a handler first draws the old tail in colour
 * 15, then stores the new value, then draws in colour 0. Any new control that changes the tail has
 * to keep that order.
 */
#include "ui/elements/TailDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/DialogHelpers.h"
#include "core/base/Numeric.h"
#include "ui/state/SharedState.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "ui/platform/FrameBox.h"
#include "ui/platform/ScrollBar.h"
#include "ui/platform/Twips.h"
#include "ui/elements/EditingForm.h"
#include "ui/elements/Renderers.h"
#include "ui/platform/MainFormAccess.h"

TailDialog::TailDialog(QWidget *parent)
    : SettingsDialog(parent, "TAIL", QString::fromUtf8("テール"), "tail", 4836, 2760)
{
    // The style choice: each picture and its button inside a rounded frame
    // that shows only round the chosen style.
    Frame1 = new FrameBox(QString::fromUtf8("スタイル"), this);
    Frame1->setFont(layoutFont("ＭＳ ゴシック", 9));
    placeTwips(Frame1, 3495, 150, 1230, 1995);
    static const double shapeTops[4] = {270, 660, 1080, 1500};
    static const double imageTops[4] = {240, 648, 1056, 1452};
    static const double optionTops[4] = {360, 750, 1170, 1590};
    static const char *const pictures[4] = {"tailstyle0", "tailstyle1", "tailstyle2", "tailstyle3"};
    for (int i = 0; i < 4; ++i)
        Shape1[i] = new RoundedShape(Frame1, 195, shapeTops[i], 855, 390, palette().color(QPalette::Button));
    for (int i = 0; i < 4; ++i)
        Image2[i] = new PictureImage(Frame1, pictures[i], 228, imageTops[i], 384, 384);
    // With Frame1 as their common parent, the radio buttons exclude one another: checking one
    // clears the one checked before.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(Frame1);
        placeTwips(Option1[i], 750, optionTops[i], 252, 264);
    }

    auto *box = new BorderedBox(this, 360, 75, 3030, 1845, QPalette::Base);
    Picture1 = box->addCanvas();
    // The two spread bars meet halfway down and run opposite ways. The upper goes from 60 at its
    // top to 1 at its bottom, the lower from 1 to 60, so on either bar moving away from the
    // meeting point widens the spread.
    VScroll1[0] = new ScrollBar(Qt::Vertical, this, 60, 1, 10, 1, 10);
    placeTwips(VScroll1[0], 105, 75, 252, 924);
    VScroll1[1] = new ScrollBar(Qt::Vertical, this, 1, 60, 10, 1, 10);
    placeTwips(VScroll1[1], 108, 996, 252, 924);
    HScroll1 = new ScrollBar(Qt::Horizontal, this, 35, 190, 50, 1, 10);
    placeTwips(HScroll1, 360, 1920, 3036, 252);

    auto *Picture4 = new BorderedBox(this, 2244, 2244, 516, 300, QPalette::Button);
    auto *Label1 = makeLabel(Picture4, QString::fromUtf8("本数"), 0, 0, 468, 276, layoutFont("ＭＳ Ｐゴシック", 9.6));
    Picture4->placeInside(Label1, 36, 36, 468, 276);
    Text1 = new QLineEdit(this);
    Text1->setFont(layoutFont("ＭＳ Ｐゴシック", 10.8));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(Text1, 2760, 2244, 480, 324);
    VScroll2 = new ScrollBar(Qt::Vertical, this, 25, 2, 2, 1, 1);
    placeTwips(VScroll2, 3240, 2232, 180, 324);

    Close = addOkButton(3570, 2325);
    new PictureImage(this, "tail", 48, 2268, 384, 384);

    // What each control without a caption sets.
    static const char *const styleTips[4] = {"左向き（まっすぐ）", "左向き（曲線）", "右向き（まっすぐ）",
                                             "右向き（曲線）"};
    for (int i = 0; i < 4; ++i)
        Option1[i]->setToolTip(QString::fromUtf8(styleTips[i]));
    VScroll1[0]->setToolTip(QString::fromUtf8("テールの上への広がり"));
    VScroll1[1]->setToolTip(QString::fromUtf8("テールの下への広がり"));
    HScroll1->setToolTip(QString::fromUtf8("テールの長さ"));
    VScroll2->setToolTip(QString::fromUtf8("テールの本数"));
    // What a screen reader calls each control: the pictures have no caption.
    for (int i = 0; i < 4; ++i)
        Option1[i]->setAccessibleName(QString::fromUtf8(styleTips[i]));
    VScroll1[0]->setAccessibleName(QString::fromUtf8("テールの上への広がり"));
    VScroll1[1]->setAccessibleName(QString::fromUtf8("テールの下への広がり"));
    HScroll1->setAccessibleName(QString::fromUtf8("テールの長さ"));
    VScroll2->setAccessibleName(QString::fromUtf8("テールの本数"));
    Text1->setAccessibleName(QString::fromUtf8("テールの本数の値"));
    Picture1->setAccessibleName(QString::fromUtf8("テールの見本"));

    // Scroll bars take the focus when clicked, so that leaving the box commits it.
    for (ScrollBar *bar : {VScroll1[0], VScroll1[1], HScroll1, VScroll2})
        bar->setFocusPolicy(Qt::StrongFocus);

    connect(HScroll1, &ScrollBar::Change, this, [this] { HScroll1Change(); });
    connect(HScroll1, &ScrollBar::Scroll, this, [this] { HScroll1Change(); });
    for (int i = 0; i < 2; ++i) {
        connect(VScroll1[i], &ScrollBar::Change, this, [this, i] { VScroll1Change(i); });
        connect(VScroll1[i], &ScrollBar::Scroll, this, [this, i] { VScroll1Change(i); });
    }
    connect(VScroll2, &ScrollBar::Change, this, [this] { VScroll2Change(); });
    for (int i = 0; i < 4; ++i) {
        // A change of style toggles two buttons, one off and one on; just the one turned on
        // counts, or the style would be handled twice.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1Click(i);
        });
        Image2[i]->Click = [this, i] { Image2Click(i); };
    }
    // The spinner runs from 25 at its top to 2 at its bottom: its Min is
    // the upper bound and its Max the lower one.
    ScrollBar *spinner = VScroll2;
    NumericEntry::attach(
        Text1, VScroll2, [spinner] { return double(spinner->Max()); }, [spinner] { return double(spinner->Min()); },
        true);

    CENTERFORM(this);
}

// The origin's distance from the left edge, at 15 twips to the pixel. With a length of 50, a tail
// pointing left starts at (50 + 5) * 15 = 825 and one pointing right at 5 * 15 = 75. It depends on
// style and length, so it is worked out afresh for each drawing.
float TailDialog::previewX()
{
    // A tail pointing left has its far ends 5 pixels from the left edge; one
    // pointing right has its origin there.
    if (TailStyles::pointsLeft(TAILSTYLE))
        return (TAILLENGTH + 5.0f) * 15.0f;
    return 5.0f * 15.0f;
}

void TailDialog::drawPreview(double colour)
{
    float x = previewX();
    // Both coordinates go in by reference. x is a local copy, but PREVIEWY keeps the ordinate
    // DRAWTAIL hands back, so the next drawing starts from there. The null list keeps the preview
    // out of any design's steps.
    DRAWTAIL(Picture1->surface(), nullptr, PREVIEWY, x, colour);
}

// A frame is not removed but recoloured: Button is the colour it was built with and makes it blend
// in, Highlight makes it show.
void TailDialog::frameStyle(int style, QPalette::ColorRole role)
{
    // Styles outside the four (only a design file can carry one) have no frame.
    if (style >= 0 && style < 4)
        Shape1[style]->setBorderColor(palette().color(role));
}

void TailDialog::Activate()
{
    // This has to come first. Checking an option button below runs Option1Click, which already
    // draws the preview and needs its ordinate.
    PREVIEWY = roundToInt16(Picture1->surface().ScaleHeight() / 2.0);
    HScroll1->setValueVb(roundToInt16(TAILLENGTH));
    VScroll1[0]->setValueVb(roundToInt16(TAILUPPER));
    VScroll1[1]->setValueVb(roundToInt16(TAILLOWER));
    VScroll2->setValueVb(TAILCOUNT);
    Text1->setText(QString::number(TAILCOUNT));
    // TAILSTYLE serves as an index into the four buttons, so a style outside them leaves all of
    // them unchecked.
    if (TAILSTYLE >= TailStyles::StraightLeft && TAILSTYLE <= TailStyles::CurvedRight)
        Option1[TAILSTYLE]->setChecked(true);
    // When a button was checked above, Option1Click has already framed the style and drawn the
    // tail, and this does no more than repeat it. For a style without a button, the drawing here
    // is what shows the tail.
    frameStyle(TAILSTYLE, QPalette::Highlight);
    drawPreview(PALETTE16(0));
}

void TailDialog::HScroll1Change()
{
    // Must run before TAILLENGTH changes. For a tail pointing left the length also moves the
    // origin: from 50 to 60 it goes from 825 to 975 twips, and the old tail could not be covered
    // from there.
    drawPreview(PALETTE16(15));
    TAILLENGTH = float(HScroll1->Value());
    drawPreview(PALETTE16(0));
}

void TailDialog::VScroll1Change(int index)
{
    drawPreview(PALETTE16(15));
    // Index 0 is the upper bar and 1 the lower, as numbered in the constructor.
    if (index == 0)
        TAILUPPER = float(VScroll1[0]->Value());
    else
        TAILLOWER = float(VScroll1[1]->Value());
    drawPreview(PALETTE16(0));
}

void TailDialog::VScroll2Change()
{
    drawPreview(PALETTE16(15));
    Text1->setText(QString::number(VScroll2->Value()));
    TAILCOUNT = int16_t(VScroll2->Value());
    drawPreview(PALETTE16(0));
}

// The old tail and the old frame are both found through TAILSTYLE, so they are dealt with before
// it changes. On opening, index equals TAILSTYLE; the frame then goes to Button and back to
// Highlight, and the preview ends as it began.
void TailDialog::Option1Click(int index)
{
    drawPreview(PALETTE16(15));
    frameStyle(TAILSTYLE, QPalette::Button);
    TAILSTYLE = int16_t(index);
    frameStyle(index, QPalette::Highlight);
    drawPreview(PALETTE16(0));
}

void TailDialog::Image2Click(int index)
{
    // Checking the button raises toggled, which leads to Option1Click. If the style is already
    // chosen nothing is raised, and the click merely moves the focus.
    Option1[index]->setChecked(true);
    Option1[index]->setFocus(Qt::MouseFocusReason);
}

void showTailDialog()
{
    TailDialog dialog(mainFormWidget());
    dialog.exec();
}

namespace {
// Maps the tail's settings to step words: V3 and V4 are the upper and lower spread, V5 the length,
// P1 the style and P2 the count. V1 and V2 are left to the origin. settings and putSettings must
// keep to the same words.
class TailTool final : public ElementTool {
public:
    TailTool() : ElementTool(tailElement()) {}
    STEPREC settings() const override
    {
        STEPREC step;
        step.V3 = roundToInt16(TAILUPPER);
        step.V4 = roundToInt16(TAILLOWER);
        step.V5 = roundToInt16(TAILLENGTH);
        step.P1 = TAILSTYLE;
        step.P2 = TAILCOUNT;
        return step;
    }
    // At the drag's point, from copies: the drag words keep their values.
    bool draw(DesignCanvas window) const override
    {
        int16_t y = DRAGY2;
        float x = float(DRAGX2);
        const double colour = drawColour();
        // DRAWTAIL lists the step itself when given the list, so leaveAndList is not called here.
        // Its result means failure and is negated.
        return !DRAWTAIL(window.board, &window.list, y, x, colour);
    }
    void showDialog() const override { showTailDialog(); }
    void putSettings(const STEPREC &step) const override
    {
        TAILUPPER = step.V3;
        TAILLOWER = step.V4;
        TAILLENGTH = step.V5;
        TAILSTYLE = step.P1;
        TAILCOUNT = step.P2;
    }
    bool editDialog(double &colour) const override { return editInForm<TailDialog>(colour); }
};
} // namespace

const ElementTool &tailTool()
{
    // One instance for the whole run; the tool table keeps a pointer to it.
    static const TailTool tool;
    return tool;
}
