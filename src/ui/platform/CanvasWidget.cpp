/*
 * Shows an off-screen picture in a widget and passes mouse events on to handlers in twips. Drawing
 * on the surface marks device pixels as dirty, and a queued call turns them into one repaint
 * request. Painting copies from the surface, or from a temporary copy with the overlay's figures
 * drawn on it. A left press is tracked until its release, or until something shows that the
 * release won't come, and then MouseLost is called instead.
 */
#include "ui/platform/CanvasWidget.h"

#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CanvasWidget::CanvasWidget(QWidget *parent, int leftTwips, int topTwips, int widthTwips, int heightTwips,
                           double backColour)
    : QWidget(parent)
{
    setGeometry(twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    // The surface is made at the parent's pixel ratio; the widget's own serves when there is no
    // parent.
    const qreal dpr = parent ? parent->devicePixelRatioF() : devicePixelRatioF();
    surface_ = std::make_unique<ImageSurface>(widthTwips, heightTwips, dpr, backColour);
    surface_->setChanged([this](const QRect &devRect) {
        dirty_ |= devRect;
        if (!updateQueued_) {
            updateQueued_ = true;
            // Queued, so it runs after the drawing under way; strokes made until then only widen
            // dirty_.
            QMetaObject::invokeMethod(
                this, [this] { flushUpdate(); }, Qt::QueuedConnection);
        }
    });
    // Qt no longer clears the background before a paint, so paintEvent() has to fill the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::flushUpdate()
{
    // Cleared first, so that drawing from now on queues a new request.
    updateQueued_ = false;
    const qreal r = surface_->devicePixelRatio();
    // Rounded outwards to whole logical pixels: at ratio 2, device x 3 and width 5 give 1.5 to 4,
    // which becomes x 1 and width 3.
    const QRect logical =
        QRectF(dirty_.x() / r, dirty_.y() / r, dirty_.width() / r, dirty_.height() / r).toAlignedRect();
    dirty_ = QRect();
    update(logical);
}

void CanvasWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    if (!overlay_) {
        surface_->drawTo(p, e->rect());
        return;
    }
    const QImage shown = shownImage();
    const qreal dpr = surface_->devicePixelRatio();
    const QRect area = e->rect();
    const QRect source(int(std::floor(area.x() * dpr)), int(std::floor(area.y() * dpr)),
                       int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    // The target is worked back from the rounded source, so the picture is not stretched by the
    // rounding.
    p.drawImage(QRectF(source.x() / dpr, source.y() / dpr, source.width() / dpr, source.height() / dpr), shown, source);
}

void CanvasWidget::setOverlay(std::function<void(Surface &)> overlay)
{
    overlay_ = std::move(overlay);
    // What the old and new figures cover isn't known, so everything is repainted.
    update();
}

QImage CanvasWidget::shownImage() const
{
    if (!overlay_)
        return surface_->image();
    // The overlay draws on a copy of the same size, ratio and colour, leaving the surface
    // untouched. This is done at every paint while an overlay is set.
    ImageSurface shown(surface_->ScaleWidth(), surface_->ScaleHeight(), surface_->devicePixelRatio(),
                       surface_->backColor());
    shown.putImage(surface_->image(), surface_->backColor());
    shown.setDrawStyle(surface_->drawStyle());
    shown.setFillStyle(FillStyles::Transparent);
    shown.setDrawMode(DrawModes::Invert);
    overlay_(shown);
    return shown.image(); // shared: it outlives the surface that drew it
}

static int buttonBits(Qt::MouseButtons b)
{
    int bits = 0;
    if (b & Qt::LeftButton)
        bits |= 1;
    if (b & Qt::RightButton)
        bits |= 2;
    if (b & Qt::MiddleButton)
        bits |= 4;
    return bits;
}

static int shiftBits(Qt::KeyboardModifiers m)
{
    int bits = 0;
    if (m & Qt::ShiftModifier)
        bits |= 1;
    if (m & Qt::ControlModifier)
        bits |= 2;
    if (m & Qt::AltModifier)
        bits |= 4;
    return bits;
}

void CanvasWidget::dispatch(const MouseHandler &h, int button, QMouseEvent *e)
{
    if (!h)
        return;
    // Whole twips, as the pointer reports them.
    const double x = std::round(e->position().x() * kTwipsPerPixel);
    const double y = std::round(e->position().y() * kTwipsPerPixel);
    h(button, shiftBits(e->modifiers()), x, y);
}

void CanvasWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // The old press is reported lost before the new one is reported, so a handler never sees
        // two presses in a row without an end to the first.
        if (leftHeld_) // the release of the last one went elsewhere
            pressLost();
        // Set before the handler runs: if it opens a modal window, the filter is already there to
        // notice.
        leftHeld_ = true;
        // Its window is watched for what takes the release away.
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    dispatch(MouseDown, buttonBits(e->button()), e);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent *e)
{
    // The left button came up where this widget couldn't see it; the loss is reported before the
    // move.
    if (leftHeld_ && !(e->buttons() & Qt::LeftButton))
        pressLost();
    // A move carries all the buttons held, so left and right together give 3, while a press or
    // release carries just its own.
    dispatch(MouseMove, buttonBits(e->buttons()), e);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && leftHeld_) {
        // The hold ends before the handler runs, so a dialog opened on release doesn't count as a
        // lost press.
        leftHeld_ = false;
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = nullptr;
    }
    dispatch(MouseUp, buttonBits(e->button()), e);
}

void CanvasWidget::hideEvent(QHideEvent *)
{
    if (leftHeld_)
        pressLost();
}

bool CanvasWidget::eventFilter(QObject *o, QEvent *e)
{
    if (o == watchedWindow_ && leftHeld_
        && (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate))
        pressLost();
    // The event is only watched and still reaches the window.
    return QWidget::eventFilter(o, e);
}

void CanvasWidget::pressLost()
{
    // The state is cleared before MouseLost is called, so whatever the handler sets off can't
    // report the same press twice.
    leftHeld_ = false;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = nullptr;
    if (MouseLost)
        MouseLost();
}
// The second press of a double-click is a double-click, not a press: a
// picture box has no handler for it, so only its release is reported.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent *e) { e->accept(); }
