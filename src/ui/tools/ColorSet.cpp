/*
 * Lets the user mix a drawing colour from red, green and blue and keep a palette of 24 colours.
 * The three scroll bars are the hub: Load and a left press on a swatch set them, and their
 * handlers carry the values on to the text boxes, the preview Picture2 and the shared DRAWRGB. A
 * colour is one number with red in the low byte, then green, then blue, which is why its palette
 * text reads blue, green, red. Load has to follow construction; loadColorSet sees to that and
 * keeps the single window in theColorSet.
 */
#include "ui/tools/ColorSet.h"

#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/platform/MainFormAccess.h"
#include "core/base/Numeric.h"
#include "ui/state/PaletteNames.h"
#include "ui/state/Settings.h"
#include "ui/state/SharedState.h"
#include "ui/platform/ChildWindow.h"
#include "core/files/FileFailure.h"
#include "core/base/Fonts.h"
#include "ui/platform/Icons.h"
#include "core/raster/ImageSurface.h"
#include "ui/platform/MessageBox.h"
#include "core/files/PrivateProfile.h"
#include "ui/platform/ScrollBar.h"
#include "ui/platform/Twips.h"
#include "ui/dialogs/DialogFigures.h"

// Starts white: 16777215 is 0xFFFFFF, all three channels at 255.
ColourBox::ColourBox(QWidget *parent, double left, double top, double width, double height)
    : BorderedBox(parent, left, top, width, height, QPalette::Window)
{
    setColour(16777215.0);
}

void ColourBox::setColour(double colour)
{
    // The number is kept beside the widget palette, so colour() returns exactly what was set and
    // no QColor has to be converted back.
    colour_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, ImageSurface::toQColor(colour));
    setPalette(p);
}

void ColourBox::mousePressEvent(QMouseEvent *e)
{
    // A button outside the three cases is still reported, as 0, which Picture1MouseDown ignores.
    int button = 0;
    switch (e->button()) {
    case Qt::LeftButton:
        button = 1;
        break;
    case Qt::RightButton:
        button = 2;
        break;
    case Qt::MiddleButton:
        button = 4;
        break;
    default:
        break;
    }
    e->accept();
    // Picture2 is given no handler, and calling an empty std::function would throw.
    if (MouseDown)
        MouseDown(button);
}

void ColourBox::contextMenuEvent(QContextMenuEvent *e)
{
    // Without a handler the event is ignored, so Qt offers it to the parent widget instead.
    if (!ContextMenu) {
        e->ignore();
        return;
    }
    e->accept();
    ContextMenu(e->globalPos());
}

namespace {
// Becomes null by itself when the window is destroyed, so loadColorSet can then build a new one.
QPointer<ColorSet> theColorSet;

const QString kSection = QStringLiteral("palset");
// Sizes and positions are in twips, 1440 to the inch, and become pixels only in twipsToPixels and
// the placing helpers.
constexpr double kClientWidth = 4116, kClientHeight = 3456;
constexpr double kLeft = 1092, kTop = 1632;
constexpr double kStripHeight = 432;

// Used by Load for keys the settings file lacks. The texts read blue, green, red: "0000FF" is red
// and "FF0000" is blue.
const char *const kDefaultPalette[24] = {
    "0000FF", "00FFFF", "00FF00", "FFFF00", "FF0000", "FF00FF", "C0C0C0", "FFFFFF",
    "000080", "008080", "008000", "808000", "800000", "800080", "808080", "000000",
    "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF",
};
const double kSwatchLefts[8] = {300, 732, 1176, 1608, 2040, 2472, 2916, 3348};
const double kSwatchTops[3] = {1872, 2208, 2532};

// Always two digits: 7 gives Palette07 and 23 gives Palette23.
QString paletteKey(int index) { return QStringLiteral("Palette%1").arg(index, 2, 10, QLatin1Char('0')); }

// A pair of hexadecimal digits as far as the text reaches; none gives 0.
int component(const QString &text, int at)
{
    return int(roundHalfEven(numericValue(QStringLiteral("&h") + text.mid(at, 2))));
}
} // namespace

// QString::number writes lower-case digits without leading zeros, hence the two steps after it:
// 255 goes from "ff" to "FF" to "0000FF".
QString paletteText(double colour)
{
    return QString::number(qint64(colour), 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

// The reverse of paletteText, with red taken from the last pair: "008080" gives red 128, green 128
// and blue 0, the number 32896. Characters after the sixth are not read, and missing digits count
// as 0, so "0" is black.
double colourFromPaletteText(const QString &text)
{
    return rgbColour(component(text, 4), component(text, 2), component(text, 0));
}

ColorSet::ColorSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("colorset"));
    setWindowTitle(QStringLiteral("色設定"));
    setWindowIcon(programIcon("bottles"));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    const QFont form = layoutFont("ＭＳ Ｐゴシック", 9);
    setFont(form);

    Label3 = makeLabel(this, QStringLiteral("色設定"), 285, 135, 810, 255, layoutFont("ＭＳ ゴシック", 10.8));
    Label3->setObjectName(QStringLiteral("Label3_1"));
    Line2 = new LineFigure(this, 228, 360, 1023, 360);

    const char *const names[3] = {"赤", "緑", "青"};
    const double labelTops[3] = {480, 852, 1212};
    const double barTops[3] = {480, 840, 1224};
    const double textTops[3] = {468, 840, 1212};
    const double textWidths[3] = {435, 432, 432};
    for (int i = 0; i < 3; ++i) {
        Label2[i] = makeLabel(this, QString::fromUtf8(names[i]), 132, labelTops[i], 240, 300, form);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));

        HScroll2[i] = new ScrollBar(Qt::Horizontal, this, 0, 255, 0, 1, 10);
        HScroll2[i]->setObjectName(QStringLiteral("HScroll2_%1").arg(i));
        HScroll2[i]->setToolTip(QString::fromUtf8(names[i]) + QString::fromUtf8("の強さ（0～255）"));
        HScroll2[i]->setAccessibleName(QString::fromUtf8(names[i]));
        placeTwips(HScroll2[i], 396, barTops[i], 1680, 270);
        // Both handlers read all three bars and write to Picture2, so they can run only once the
        // constructor has made every one of these.
        connect(HScroll2[i], &ScrollBar::Change, this, [this, i] { HScroll2Change(i); });
        connect(HScroll2[i], &ScrollBar::Scroll, this, [this, i] { HScroll2Scroll(i); });

        Text2[i] = new QLineEdit(this);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setMaxLength(3);
        Text2[i]->setAccessibleName(QString::fromUtf8(names[i]) + QString::fromUtf8("の値"));
        Text2[i]->setFont(layoutFont("ＭＳ Ｐゴシック", 10.8));
        // The toolkit keeps two pixels clear inside the frame on either side,
        // where the platform's box keeps next to none: without them "255"
        // fits the 29-pixel box instead of scrolling its first digit away.
        Text2[i]->setTextMargins(-2, 0, -2, 0);
        placeTwips(Text2[i], 2160, textTops[i], textWidths[i], 324);
        // The box accepts the bar's own range, 0 to 255; Picture1MouseDown commits with the same
        // limits.
        NumericEntry::attach(
            Text2[i], HScroll2[i], [] { return 0.0; }, [] { return 255.0; }, false);
    }

    Picture2 = new ColourBox(this, 2760, 468, 1140, 1050);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setToolTip(QString::fromUtf8("今の色"));
    Picture2->setAccessibleName(QString::fromUtf8("今の色"));
    Picture2->setColour(255.0); // red until Load sets it

    Line1[0] = new LineFigure(this, 156, 1692, 3936, 1692);
    Line1[1] = new LineFigure(this, 156, 1707, 3936, 1707);

    for (int i = 0; i < 24; ++i) {
        // Eight swatches to a row: number 17 is row 2, column 1, so it sits at 732, 2532.
        const int row = i / 8, column = i % 8;
        const double width = row == 0 && (column == 1 || column == 6) ? 396 : 390;
        Picture1[i] = new ColourBox(this, kSwatchLefts[column], kSwatchTops[row], width, 300);
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        Picture1[i]->setToolTip(QString::fromUtf8("左クリック: この色を使う\n右クリック: 今の色をこの枠に入れる"));
        Picture1[i]->setAccessibleName(QString::fromUtf8("パレットの色 %1").arg(i + 1));
        // The index is captured by value, since the handlers run long after the loop variable is
        // gone.
        Picture1[i]->MouseDown = [this, i](int button) { Picture1MouseDown(i, button); };
        // After the right press has put the colour in: it names the colour now shown.
        Picture1[i]->ContextMenu = [this, i](const QPoint &at) { swatchMenu(i)->popup(at); };
    }

    // The strip closes off the bottom of the window: its top is 3456 - 432 = 3024. The buttons are
    // placed relative to the strip, not to the window.
    Picture3 = new BorderedBox(this, 0, kClientHeight - kStripHeight, kClientWidth, kStripHeight, QPalette::Button);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    const char *const captions[2] = {"登録", "読込み"};
    const double lefts[2] = {168, 1260};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(captions[i]), Picture3);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Picture3->placeInside(Command1[i], lefts[i], 36, 1000, 336);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1Click(i); });
    }
    close0 = new QPushButton(QStringLiteral("OK"), Picture3);
    close0->setObjectName(QStringLiteral("close_0"));
    Picture3->placeInside(close0, 2988, 36, 1000, 336);
    connect(close0, &QPushButton::clicked, this, [this] { closeClick(); });
}

double ColorSet::scrollColour() const
{
    // Reads the bars rather than DRAWRGB, because HScroll2Scroll asks for the colour before it
    // stores the moved channel.
    return rgbColour(HScroll2[0]->Value(), HScroll2[1]->Value(), HScroll2[2]->Value());
}

void ColorSet::Load()
{
    // The boxes and the preview are set here directly, so they are right even for a channel whose
    // bar already stands at the wanted value.
    for (int i = 0; i < 3; ++i)
        Text2[i]->setText(plainInteger(DRAWRGB[i]));
    // HScroll2Change writes back only its own bar's entry of DRAWRGB, so the channels still
    // waiting their turn in this loop are not overwritten.
    for (int i = 0; i < 3; ++i)
        HScroll2[i]->setValueVb(DRAWRGB[i]);
    Picture2->setColour(scrollColour());

    // What was read goes back at once, so the file holds every key after the
    // first start, each cut to its six digits. The file is read once and
    // written once (not at all when it already holds them so).
    ProfileFile profile(kSettingsFile);
    for (int i = 0; i < 24; ++i) {
        const QString t = profile.get(kSection, paletteKey(i), QString::fromLatin1(kDefaultPalette[i]), 7);
        Picture1[i]->setColour(colourFromPaletteText(t));
        profile.set(kSection, paletteKey(i), t);
    }
    profile.save();
    loadPaletteNames();
    // A second pass, because showSwatch looks up names and these are there only after
    // loadPaletteNames.
    for (int i = 0; i < 24; ++i)
        showSwatch(i, Picture1[i]->colour());
}

void ColorSet::showSwatch(int index, double colour)
{
    Picture1[index]->setColour(colour);
    // The new colour has to be stored before the name is asked for. The other way round, the tip
    // would carry the name belonging to the previous colour.
    setSwatchColour(index, colour);
    const QString name = swatchName(index);
    Picture1[index]->setToolTip((name.isEmpty() ? QString() : QStringLiteral("素材: ") + name + QLatin1Char('\n'))
                                + QString::fromUtf8("左クリック: この色を使う\n右クリック: 今の色をこの枠に入れる"));
}

QMenu *ColorSet::swatchMenu(int index)
{
    // popup() returns at once, so the menu must outlive the call that shows it. It lives on the
    // heap and deletes itself on closing; otherwise one menu per right click would pile up under
    // this window.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("swatchMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *name = menu->addAction(QStringLiteral("素材名(&M)..."));
    connect(name, &QAction::triggered, this, [this, index] { askSwatchName(index); });
    QAction *clear = menu->addAction(QStringLiteral("素材名を消す(&D)"));
    clear->setEnabled(!swatchName(index).isEmpty());
    connect(clear, &QAction::triggered, this, [this, index] {
        nameSwatch(index, QString());
        // The colour stays the same; this only rebuilds the tip without the name.
        showSwatch(index, Picture1[index]->colour());
    });
    return menu;
}

void ColorSet::askSwatchName(int index)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("swatchName"));
    dialog.setWindowTitle(QStringLiteral("素材名"));
    dialog.setLabelText(QStringLiteral("この色の素材名(&N):"));
    dialog.setTextValue(swatchName(index));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("ｷｬﾝｾﾙ"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    FileFailure why;
    if (!nameSwatch(index, dialog.textValue(), &why))
        MsgBox(QStringLiteral("素材名を登録できませんでした\n") + profilePath(kSettingsFile) + QStringLiteral("\n")
                   + why.lines(),
               MsgStyle::Critical, windowTitle());
    // Also runs after a failure: the tip is rebuilt from what swatchName returns, not from the
    // text that was typed.
    showSwatch(index, Picture1[index]->colour());
}

// Brings the preview, the text box and DRAWRGB into line with a bar. The bars are limited to 0 to
// 255, so the narrowing to int16_t loses nothing.
void ColorSet::HScroll2Scroll(int index)
{
    Picture2->setColour(scrollColour());
    Text2[index]->setText(plainInteger(HScroll2[index]->Value()));
    DRAWRGB[index] = int16_t(HScroll2[index]->Value());
}

// Does all that a scroll does and also passes the mixed colour to setColourSwatch, which plain
// scrolling leaves out.
void ColorSet::HScroll2Change(int index)
{
    HScroll2Scroll(index);
    setColourSwatch(scrollColour());
}

void ColorSet::Picture1MouseDown(int index, int button)
{
    // A left press takes the swatch's colour. Only the bars are set here; the text boxes, Picture2
    // and DRAWRGB follow through HScroll2Change.
    if (button == 1) {
        const QString t = paletteText(Picture1[index]->colour());
        const double c = colourFromPaletteText(t);
        const qint64 v = qint64(c);
        // Splits the number from the low byte up: 65535 (0x00FFFF) gives red 255, green 255 and
        // blue 0, which is yellow.
        HScroll2[0]->setValueVb(int(v & 0xff));
        HScroll2[1]->setValueVb(int((v >> 8) & 0xff));
        HScroll2[2]->setValueVb(int((v >> 16) & 0xff));
    } else if (button == 2) {
        // Numbers typed but not yet committed count first.
        for (int i = 0; i < 3; ++i)
            NumericEntry::commit(Text2[i], HScroll2[i], 0, 255);
        // Changes the swatch on screen; the palette keys are written when Command1Click runs with
        // index 0.
        showSwatch(index, Picture2->colour());
    }
}

void ColorSet::Command1Click(int index)
{
    if (index == 0) {
        // The 24 keys go to the file in one write: a failure keeps the old
        // palette whole and is the user's to know, since "登録" was asked for.
        ProfileFile profile(kSettingsFile);
        // The added space is a seventh character. It does not alter the colour, because
        // colourFromPaletteText stops after six.
        for (int i = 0; i < 24; ++i)
            profile.set(kSection, paletteKey(i), paletteText(Picture1[i]->colour()) + ' ');
        FileFailure why;
        if (!profile.save(&why))
            MsgBox(QStringLiteral("ﾊﾟﾚｯﾄを登録できませんでした\n") + profilePath(kSettingsFile) + QStringLiteral("\n")
                       + why.lines(),
                   MsgStyle::Critical, windowTitle());
        return;
    }
    // Reads the palette back over the swatches, dropping colours not yet registered. A missing key
    // comes back as "0" and shows black, whereas Load would use kDefaultPalette.
    for (int i = 0; i < 24; ++i) {
        const QString t = getProfileString(kSection, paletteKey(i), QStringLiteral("0"), 7, kSettingsFile);
        showSwatch(i, colourFromPaletteText(t));
    }
}

void ColorSet::closeClick()
{
    // Inside a child window it is the frame that must close; closing only the content would leave
    // an empty frame behind.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void loadColorSet()
{
    // One window at a time: further calls do nothing while it exists.
    if (theColorSet)
        return;
    auto *form = new ColorSet;
    theColorSet = form;
    // Filled before it is put into a child window, so it never appears with the constructor's
    // placeholder colours.
    form->Load();
    QMdiSubWindow *sub = addChildWindow(form);
    if (!sub)
        return;
    minimiseInsteadOfClosing(form, mainFormWidget());
    sub->setWindowTitle(form->windowTitle());
    sub->setWindowIcon(form->windowIcon());
    sub->move(twipsToPixels(kLeft), twipsToPixels(kTop));
    sub->showMinimized();
}

QWidget *colorSetWindow() { return theColorSet; }
