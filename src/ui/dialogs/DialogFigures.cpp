/*
 * Places painted shapes, clickable pictures and sunken boxes by twip coordinates turned into
 * pixels, and gives the settings dialogs their common window. Purely decorative shapes let mouse
 * events through, while a picture turns a press and a release into its callback. A derived dialog
 * adds its OK button first, may then be extended downwards by enterEditingForm(), and gets one
 * Activate() call when first shown. cancel_ doubles as the sign that the editing form is on: it
 * prevents a second strip and decides what Escape does.
 */
#include "ui/dialogs/DialogFigures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QFrame>
#include <QPushButton>
#include <algorithm>

#include "ui/dialogs/DialogHelpers.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "ui/platform/CommandButton.h"
#include "ui/platform/Icons.h"
#include "ui/platform/NoMinimise.h"
#include "ui/platform/Twips.h"

LineFigure::LineFigure(QWidget *parent, double x1, double y1, double x2, double y2) : QWidget(parent)
{
    // The ends may come in either order. Both end pixels belong to the line, hence the + 1: at 15
    // twips to the pixel, x from 285 to 1125 covers pixels 19 to 75, a width of 57, and equal y
    // values give a height of 1.
    const int px1 = twipsToPixels(std::min(x1, x2)), px2 = twipsToPixels(std::max(x1, x2));
    const int py1 = twipsToPixels(std::min(y1, y2)), py2 = twipsToPixels(std::max(y1, y2));
    setGeometry(px1, py1, std::max(1, px2 - px1 + 1), std::max(1, py2 - py1 + 1));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineFigure::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::WindowText));
}

RoundedShape::RoundedShape(QWidget *parent, double left, double top, double width, double height, const QColor &border)
    : QWidget(parent), border_(border)
{
    placeTwips(this, left, top, width, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::setBorderColor(const QColor &c)
{
    if (c == border_)
        return;
    border_ = c;
    update();
}

void RoundedShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, 1));
    p.setBrush(Qt::NoBrush);
    const qreal r = std::min(width(), height()) / 4.0;
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the antialiased outline stays
    // sharp and is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

PictureImage::PictureImage(QWidget *parent, const char *picture, double left, double top, double width, double height)
    : QLabel(parent)
{
    placeTwips(this, left, top, width, height);
    const qreal dpr = parent ? parent->devicePixelRatioF() : devicePixelRatioF();
    // The picture is sized by the smaller side of the widget, so the widget must have been placed
    // first. this-> is needed because the parameters of the same names are in twips.
    setPixmap(programPicture(picture, std::min(this->width(), this->height()), dpr));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureImage::mousePressEvent(QMouseEvent *e)
{
    // Pressing another button while the left one is held clears the flag, so the pending click is
    // dropped.
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void PictureImage::mouseReleaseEvent(QMouseEvent *e)
{
    // A click is a press and a release on the picture.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before Click runs, so a callback that opens a dialog leaves no press behind. Click
    // comes last, after the label's own handling.
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click && Click)
        Click();
}

// The widget covers only the shown part and the figure is kept relative to it, so the widget's
// edges do the clipping. With a figure at x 405 and both shown and flatX at 990, 15 twips to the
// pixel put the figure at 27 - 66 = -39 and the closing line at 66 - 66 = 0, which still counts as
// a line; only a negative value means none.
BodySample::BodySample(QWidget *parent, Kind kind, const QRectF &figure, const QRectF &shown, double flatX)
    : QWidget(parent), kind_(kind)
{
    placeTwips(this, shown.left(), shown.top(), shown.width(), shown.height());
    const QPoint origin = pos();
    const QRect f = twipsRect(figure.left(), figure.top(), figure.width(), figure.height());
    figure_ = QRectF(f.translated(-origin));
    flatX_ = flatX < 0 ? -1 : twipsToPixels(flatX) - origin.x();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BodySample::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 128, 128));
    // The outline keeps inside the figure's bounds, as a 1-pixel shape border does.
    const QRectF r = figure_.adjusted(0, 0, -1, -1);
    if (kind_ == Oval)
        p.drawEllipse(r);
    else
        p.drawRect(r);
    if (flatX_ >= 0)
        p.drawLine(QPointF(flatX_, r.top()), QPointF(flatX_, r.bottom()));
}

BorderedBox::BorderedBox(QWidget *parent, double left, double top, double width, double height,
                         QPalette::ColorRole ground)
    : QFrame(parent), width_(width), height_(height)
{
    placeTwips(this, left, top, width, height);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setBackgroundRole(ground);
    setAutoFillBackground(true);
}

// Adding the border to the offsets is what makes child coordinates start at the inner corner; the
// size is taken as given.
void BorderedBox::placeInside(QWidget *child, double left, double top, double width, double height)
{
    placeTwips(child, kBorderTwips + left, kBorderTwips + top, width, height);
}

CanvasWidget *BorderedBox::addCanvas()
{
    return new CanvasWidget(this, int(kBorderTwips), int(kBorderTwips), int(innerWidth()), int(innerHeight()));
}

QLabel *makeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height,
                  const QFont &font)
{
    auto *l = new QLabel(caption, parent);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setForegroundRole(QPalette::WindowText);
    placeTwips(l, left, top, width, height);
    return l;
}

SettingsDialog::SettingsDialog(QWidget *parent, const char *formName, const QString &caption, const char *icon,
                               double clientWidth, double clientHeight)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(caption);
    setWindowIcon(programIcon(icon));
    setFormTwipsSize(this, clientWidth, clientHeight);
    setSizeGripEnabled(false);
    // The form has no minimise button; a window manager may offer one anyway.
    keepFromMinimising(this);
}

QPushButton *SettingsDialog::addOkButton(double left, double top)
{
    auto *ok = new CommandButton(QStringLiteral("OK"), this);
    ok->setFont(layoutFont("ＭＳ Ｐゴシック", 9.6));
    placeTwips(ok, left, top, 1140, 315);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Remembered so that enterEditingForm() can move the button into its strip; a dialog that adds
    // it later keeps it at the place given here.
    ok_ = ok;
    return ok;
}

void SettingsDialog::enterEditingForm(double colour, std::function<double()> current)
{
    // A second call would read the already extended height and add another strip below the first;
    // the first call's colour stays.
    if (cancel_)
        return;
    colour_ = colour;
    // The strip: its height in twips below the client area the form had.
    const double stripTop = property("clientTwipsHeight").toDouble() + 60;
    const double width = property("clientTwipsWidth").toDouble();
    // This overwrites the recorded client height, so stripTop has to be read before it. A height
    // of 2496 gives a strip at 2556 and a new height of 2976.
    setFormTwipsSize(this, width, stripTop + 420);
    const QFont font = layoutFont("ＭＳ Ｐゴシック", 9.6);
    makeLabel(this, QString::fromUtf8("色:"), 120, stripTop + 60, 360, 240, font)->show();
    swatch_ = new QFrame(this);
    static_cast<QFrame *>(swatch_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch_->setAutoFillBackground(true);
    placeTwips(swatch_, 480, stripTop + 15, 315, 300);
    takeColour_ = new CommandButton(QString::fromUtf8("色設定の色"), this);
    takeColour_->setFont(font);
    placeTwips(takeColour_, 900, stripTop, 1140, 315);
    // current is copied into the handler and asked at each press, so it must stay callable as long
    // as the dialog lives.
    connect(takeColour_, &QPushButton::clicked, this, [this, current] {
        colour_ = current();
        showColour();
    });
    cancel_ = new CommandButton(QString::fromUtf8("キャンセル"), this);
    cancel_->setFont(font);
    placeTwips(cancel_, width - 1260, stripTop, 1140, 315);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    if (ok_)
        placeTwips(ok_, width - 2520, stripTop, 1140, 315);
    showColour();
}

// Needs swatch_, so it may run only once the editing form has created it.
void SettingsDialog::showColour()
{
    QPalette p = swatch_->palette();
    p.setColor(QPalette::Window, ImageSurface::toQColor(colour_));
    swatch_->setPalette(p);
}

void SettingsDialog::keyPressEvent(QKeyEvent *e)
{
    // No cancel button: Escape must not close the dialog.
    if (e->key() == Qt::Key_Escape && cancel_) {
        reject();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void SettingsDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!activated_) {
        // Set before the call, so a show event raised from within Activate() does not run it
        // again. Hiding and showing the dialog later does not repeat it either.
        activated_ = true;
        Activate();
    }
}
