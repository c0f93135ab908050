#include "ui/platform/TwipPlacement.h"

#include <QWidget>
#include <algorithm>

#include "ui/platform/Twips.h"
#include "ui/platform/WindowFrame.h"

namespace {
constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
}

void TwipPlacement::place(QWidget *window, const QRectF &twips)
{
    if (!valid_) {
        // A frame may come or change after the last move or resize.
        onFrameChange(window, [this, window] { windowChanged(window); });
        settling_.setSingleShot(true);
        settling_.callOnTimeout([this, window] { settle(window); });
    }
    twips_ = twips;
    outer_ = twipsRect(twips.left(), twips.top(), twips.width(), twips.height());
    // A maximised window's frame is not the one its normal place gets.
    if (!(window->windowState() & kNotNormal))
        frame_ = currentFrameMargins(window).value_or(frame_);
    valid_ = true;
    fitting_ = true;
    settled_ = false;
    attempts_ = 0;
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
    if (!seen_) {
        seen_ = true;
        shownNormal_ = !(window->windowState() & kNotNormal);
    }
    if (!currentFrameMargins(window)) {
        // Shown, not yet framed: placed at once inside the frame the window
        // manager expects, before the window is mapped, so that it maps, and
        // later restores, where it belongs.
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
    // Framed for the first time in the state it was shown in, the normal
    // one, it is fitted into its frame at once. Later, the window manager
    // tells a change of state in steps (a maximised size, then the state, or
    // the other way round): the window is looked at once they have all come,
    // not in between, where a place asked for would undo what it is doing.
    if (!framed_ && shownNormal_ && !(window->windowState() & kNotNormal)) {
        framed_ = true;
        settle(window);
        return;
    }
    framed_ = true;
    settling_.start(kSettlingMs);
}

void TwipPlacement::settle(QWidget *window)
{
    if (!valid_ || !fitting_ || !window->isVisible() || (window->windowState() & kNotNormal))
        return;
    const std::optional<QMargins> real = currentFrameMargins(window);
    if (!real)
        return;
    if (window->geometry() == outer_.marginsRemoved(*real)) {
        frame_ = *real;
        settled_ = true;
    } else if (settled_ && *real == frame_) {
        fitting_ = false; // the user has moved or sized it since
    } else if (++attempts_ <= kAttempts) {
        // Framed anew, or put elsewhere by the window manager on the way.
        frame_ = *real;
        settled_ = false;
        apply(window);
    } else {
        fitting_ = false; // the window manager will not have it there
    }
}
