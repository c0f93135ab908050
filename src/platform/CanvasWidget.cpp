/*
 * Shows an ImageSurface as a widget and passes mouse events to the handlers in twips. Drawing on
 * the surface reports the changed device pixels, which become an update request here; the later
 * paint event fetches the image, and that fetch also completes any drawing the surface had put
 * off.
 */
#include "platform/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>

CanvasWidget::CanvasWidget(QWidget *parent, int leftTwips, int topTwips, int widthTwips,
                           int heightTwips, double backColour)
    : QWidget(parent)
{
    setGeometry(twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    const qreal dpr = parent ? parent->devicePixelRatioF() : devicePixelRatioF();
    surface_ = std::make_unique<ImageSurface>(widthTwips, heightTwips, dpr, backColour);
    // Device pixels are divided back to widget pixels and rounded outwards: at ratio 1.5, device
    // pixel 1 spans 0.67 to 1.33, so widget pixels 0 and 1 are both repainted.
    surface_->setChanged([this](const QRect &devRect) {
        const qreal r = surface_->devicePixelRatio();
        update(QRectF(devRect.x() / r, devRect.y() / r, devRect.width() / r, devRect.height() / r)
                   .toAlignedRect());
    });
    // paintEvent covers the whole widget with the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QRectF(rect()), surface_->image(), QRectF(surface_->image().rect()));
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
    const double x = std::round(e->position().x() * 15.0);
    const double y = std::round(e->position().y() * 15.0);
    h(button, shiftBits(e->modifiers()), x, y);
}

// A press or release passes the one button that changed, a move all those held: left and right
// together give 3.
void CanvasWidget::mousePressEvent(QMouseEvent *e) { dispatch(MouseDown, buttonBits(e->button()), e); }
void CanvasWidget::mouseMoveEvent(QMouseEvent *e) { dispatch(MouseMove, buttonBits(e->buttons()), e); }
void CanvasWidget::mouseReleaseEvent(QMouseEvent *e) { dispatch(MouseUp, buttonBits(e->button()), e); }
