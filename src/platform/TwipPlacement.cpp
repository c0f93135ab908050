#include "platform/TwipPlacement.h"

#include <QWidget>
#include <algorithm>

#include "platform/Twips.h"
#include "platform/WindowFrame.h"

namespace {
constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
}

void TwipPlacement::place(QWidget *window, const QRectF &twips)
{
    if (!valid_) // a frame may come or change after the last move or resize
        onFrameChange(window, [this, window] { windowChanged(window); });
    twips_ = twips;
    outer_ = twipsRect(twips.left(), twips.top(), twips.width(), twips.height());
    // A maximised window's frame is not the one its normal place gets.
    if (!(window->windowState() & kNotNormal))
        frame_ = currentFrameMargins(window).value_or(frame_);
    valid_ = true;
    fitting_ = true;
    settled_ = false;
    apply(window);
}

void TwipPlacement::apply(QWidget *window) const
{
    // The client area's place: the frame then lies round it exactly. A
    // top-level window's move() would count the frame as the toolkit last
    // knew it, which lags behind the window manager's.
    const QRect client = outer_.marginsRemoved(frame_);
    window->setGeometry(client.x(), client.y(), std::max(1, client.width()), std::max(1, client.height()));
}

QRect TwipPlacement::outer(const QWidget *window) const
{
    auto *w = const_cast<QWidget *>(window); // only read
    return window->geometry().marginsAdded(currentFrameMargins(w).value_or(frame_));
}

QRectF TwipPlacement::twips(const QWidget *window) const
{
    // Each part stays exact while it stands where it was placed in pixels.
    const QRect frame = outer(window);
    QRectF r(frame.x() * 15.0, frame.y() * 15.0, frame.width() * 15.0, frame.height() * 15.0);
    if (valid_) {
        if (frame.topLeft() == outer_.topLeft())
            r.moveTopLeft(twips_.topLeft());
        if (frame.size() == outer_.size())
            r.setSize(twips_.size());
    }
    return r;
}

void TwipPlacement::windowChanged(QWidget *window)
{
    if (!valid_ || !fitting_ || !window->isVisible())
        return;
    const std::optional<QMargins> real = currentFrameMargins(window);
    if (!real) {
        // Shown, not yet framed: placed inside the frame the window manager
        // expects, so that it maps, and later restores, where it belongs.
        if (!estimated_) {
            estimated_ = true;
            const QMargins expected = windowFrameMargins(window);
            if (expected != frame_) {
                frame_ = expected;
                apply(window);
            }
        }
        return;
    }
    if (window->windowState() & kNotNormal)
        return;
    if (*real != frame_) {
        frame_ = *real;
        settled_ = false;
        apply(window);
    } else if (window->geometry() == outer_.marginsRemoved(frame_)) {
        settled_ = true;
    } else if (settled_) {
        fitting_ = false; // the user has moved or sized it since
    }
}
