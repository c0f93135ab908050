/*
 * Shows one row per tool and keeps the chosen tool in the shared TOOLNO. Clicks on a picture or a
 * settings button only check the row's option; its toggled signal then leads to Option1Click, the
 * one place here that changes TOOLNO, moves the highlight frame and updates the tool label. Load
 * must follow construction, because the frames have no size until then; loadToolbox does both and
 * keeps the single window in theToolbox.
 */
#include "ui/tools/Toolbox.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/platform/ChildWindow.h"
#include "core/base/Fonts.h"
#include "ui/platform/Icons.h"
#include "ui/platform/Twips.h"
#include "ui/dialogs/DialogFigures.h"
#include "ui/elements/ToolTable.h"

namespace {

// Becomes null when the window is destroyed, which lets loadToolbox build another.
QPointer<Toolbox> theToolbox;

struct TwipRect {
    double left, top, width, height;
};

const char *const kPictures[4] = {"hackle", "body", "tail", "wing"};
const TwipRect kImages[4] = {{360, 192, 384, 384}, {372, 1008, 384, 384}, {372, 1800, 384, 384}, {360, 2628, 384, 384}};
const char *const kCaptions[4] = {"ハックル", "ボディー", "テール", "ウイング"};
const TwipRect kOptions[4] = {
    {924, 480, 1050, 195}, {915, 1335, 1065, 195}, {990, 2130, 1005, 195}, {915, 2940, 1110, 195}};
const TwipRect kCommands[3] = {{2364, 444, 924, 276}, {2364, 1272, 924, 276}, {2364, 2085, 924, 276}};

constexpr double kClientTwips = 3540;
constexpr double kLeftTwips = 3492, kTopTwips = 4176;

QColor highlightColour(const QWidget *w) { return w->palette().color(QPalette::Highlight); }
// Button face is the window's own ground, so a frame in it cannot be seen.
QColor buttonFaceColour(const QWidget *w) { return w->palette().color(QPalette::Button); }

} // namespace

Toolbox::Toolbox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("toolbox"));
    setWindowTitle(QStringLiteral("ツールボックス"));
    setWindowIcon(programIcon("toolbox"));
    setFixedSize(twipsToPixels(kClientTwips), twipsToPixels(kClientTwips));
    setFont(layoutFont("ＭＳ Ｐゴシック", 9));

    for (int i = 0; i < 4; ++i) {
        const TwipRect &r = kImages[i];
        Image1[i] = new PictureImage(this, kPictures[i], r.left, r.top, r.width, r.height);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
    }
    const QString settings = QStringLiteral("設\u3000定");
    // Pointers to the three members, so that one loop can fill them and a later one can connect
    // them by tool number.
    QPushButton **commands[3] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(settings, this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        // The three captions are alike; a screen reader says whose settings.
        b->setAccessibleName(QString::fromUtf8(kCaptions[i]) + QString::fromUtf8("の設定"));
        placeTwips(b, kCommands[i].left, kCommands[i].top, kCommands[i].width, kCommands[i].height);
        *commands[i] = b;
    }
    for (int i = 0; i < 4; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(kCaptions[i]), this);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        o->setFont(layoutFont("ＭＳ ゴシック", 9));
        // Caption on the left, the mark on the right.
        o->setLayoutDirection(Qt::RightToLeft);
        placeTwips(o, kOptions[i].left, kOptions[i].top, kOptions[i].width, kOptions[i].height);
        Option1[i] = o;
    }
    // Checked before the signals are connected, so Option1Click does not run and TOOLNO is left
    // alone; the first frame gets its highlight colour directly below.
    Option1[0]->setChecked(true);
    // No dialog, renderer or step exists for the wing; nothing enables it.
    Option1[3]->setEnabled(false);

    Line2[1] = new LineFigure(this, 260, 732, 2076, 732);
    Line2[2] = new LineFigure(this, 260, 1548, 2064, 1548);
    Line2[4] = new LineFigure(this, 260, 2340, 2064, 2340);
    Line2[5] = new LineFigure(this, 260, 3168, 2052, 3168);

    // Frames come last so that they lie over the pictures; Load places them.
    for (int i = 0; i < 4; ++i) {
        Shape1[i] = new RoundedShape(this, 0, 0, 0, 0, i == 0 ? highlightColour(this) : buttonFaceColour(this));
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
    }

    for (int i = 0; i < 4; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The options exclude one another, so a change fires toggled twice, once for the
            // option going off. Only the one going on counts.
            if (on)
                Option1Click(i);
        });
    // The wing picture does nothing: its option can neither be chosen nor take the focus.
    for (int i = 0; i < 3; ++i)
        Image1[i]->Click = [this, i] { Image1Click(i); };
    for (int i = 0; i < 3; ++i)
        connect(*commands[i], &QPushButton::clicked, this, [this, i] { settingsClick(i); });

    minimiseInsteadOfClosing(this, mainFormWidget());
}

void Toolbox::Load()
{
    // Each frame stands three pixels clear of its picture on every side, hence twice the margin in
    // width and height. At 15 twips to the pixel the first frame starts at 360 - 45 = 315 and is
    // 384 + 90 = 474 wide.
    const double margin = 3 * TWIPSPERPIXEL;
    for (int i = 0; i < 4; ++i) {
        const TwipRect &r = kImages[i];
        placeTwips(Shape1[i], r.left - margin, r.top - margin, r.width + 2 * margin, r.height + 2 * margin);
    }
}

void Toolbox::setFrameShown(int index, bool shown)
{
    // TOOLNO is shared and can be set elsewhere, so an index without a frame is passed over.
    // Hiding means painting the border in the background colour.
    if (index >= 0 && index < 4)
        Shape1[index]->setBorderColor(shown ? highlightColour(this) : buttonFaceColour(this));
}

void Toolbox::Option1Click(int index)
{
    // The old frame has to go dark before TOOLNO is overwritten, since TOOLNO is the only record
    // of which one is lit.
    setFrameShown(TOOLNO, false);
    TOOLNO = int16_t(index);
    setFrameShown(index, true);
    setToolLabel(Option1[index]->text());
}

void Toolbox::Image1Click(int index)
{
    // Does nothing when the option is already checked, as toggled fires only on a change.
    Option1[index]->setChecked(true);
    Option1[index]->setFocus(Qt::MouseFocusReason);
}

void Toolbox::settingsClick(int index)
{
    // The tool becomes the current one before its dialog opens, so TOOLNO already names it while
    // the dialog is up.
    Option1[index]->setChecked(true);
    if (const ElementTool *tool = toolOf(int16_t(index)))
        tool->showDialog();
}

void loadToolbox()
{
    // A second call leaves the existing toolbox as it is.
    if (theToolbox)
        return;
    auto *box = new Toolbox;
    theToolbox = box;
    box->Load();
    QMdiSubWindow *sub = addChildWindow(box);
    if (!sub)
        return;
    sub->setWindowTitle(box->windowTitle());
    sub->setWindowIcon(box->windowIcon());
    sub->move(twipsToPixels(kLeftTwips), twipsToPixels(kTopTwips));
    sub->showMinimized();
}

QWidget *toolboxWindow() { return theToolbox; }
