#include "ui/platform/FrameBox.h"

#include <QPainter>

namespace {
// The caption starts this far in from the left edge, with a little ground
// kept clear on either side of it.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionGap = 2;
} // namespace

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The top line runs through the middle of the caption.
    const int w = width(), h = height(), y = fontMetrics().height() / 2;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Etched: a shadow line with a light one just inside and below it.
    p.setPen(shadow);
    p.drawRect(0, y, w - 2, h - y - 2);
    p.setPen(light);
    p.drawLine(1, y + 1, w - 3, y + 1);
    p.drawLine(1, y + 1, 1, h - 3);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, y, w - 1, h - 1);

    if (title().isEmpty())
        return;
    const int textWidth = fontMetrics().horizontalAdvance(title());
    const QRect caption(kCaptionLeft, 0, textWidth, fontMetrics().height());
    p.fillRect(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().color(QPalette::Button));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}
