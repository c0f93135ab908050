#pragma once
// A top-level window placed at an outer rectangle given in twips, which it
// reports back exactly as long as it stays where it was placed in pixels.
// The window system tells the frame's size only once the window is shown, so
// the place is fitted again when the frame becomes known.
#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

class TwipPlacement {
public:
    void place(QWidget *window, const QRectF &twips);
    // Left, Top, Width, Height of the window's frame, in twips.
    QRectF twips(const QWidget *window) const;
    // The window has been shown, moved, sized or has changed state.
    void windowChanged(QWidget *window);

private:
    QRectF twips_;      // the exact twips last asked for
    QRect frame_;       // the pixel frame they were placed at
    QSize frameExtra_;  // frame size less client size, when placed
    bool valid_ = false;
    bool fitting_ = false;
};
