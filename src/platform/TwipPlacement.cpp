#include "platform/TwipPlacement.h"

#include <QWidget>
#include <algorithm>

#include "platform/Twips.h"

void TwipPlacement::place(QWidget *window, const QRectF &twips)
{
    // The frame around the client area, as far as the window system has told.
    const QRect frame0 = window->frameGeometry(), client0 = window->geometry();
    const int extraW = frame0.width() - client0.width(), extraH = frame0.height() - client0.height();
    window->resize(std::max(1, twipsToPixels(twips.width()) - extraW),
                   std::max(1, twipsToPixels(twips.height()) - extraH));
    window->move(twipsToPixels(twips.left()), twipsToPixels(twips.top()));
    twips_ = twips;
    frame_ = window->frameGeometry();
    frameExtra_ = QSize(extraW, extraH);
    valid_ = true;
    fitting_ = true;
}

QRectF TwipPlacement::twips(const QWidget *window) const
{
    // Each part stays exact while it stands where it was placed in pixels.
    const QRect frame = window->frameGeometry();
    QRectF r(frame.x() * 15.0, frame.y() * 15.0, frame.width() * 15.0, frame.height() * 15.0);
    if (valid_) {
        if (frame.topLeft() == frame_.topLeft())
            r.moveTopLeft(twips_.topLeft());
        if (frame.size() == frame_.size())
            r.setSize(twips_.size());
    }
    return r;
}

void TwipPlacement::windowChanged(QWidget *window)
{
    if (!valid_ || !fitting_ || !window->isVisible()
        || (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize extra = window->frameGeometry().size() - window->size();
    if (extra != frameExtra_)
        place(window, twips_);
    else if (window->frameGeometry() != frame_)
        fitting_ = false; // the user has moved or sized it since
}
