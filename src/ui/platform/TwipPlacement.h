#pragma once
// A top-level window placed at an outer rectangle given in twips, which it
// reports back exactly as long as it stays where it was placed in pixels.
// It lives as long as the window it places.
// The window system tells the frame only once the window is framed, and
// changes it as the window is maximised and restored, so the client area is
// fitted inside the frame the window really has until it has stood there once.
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QTimer>

class QWidget;

class TwipPlacement {
public:
    void place(QWidget *window, const QRectF &twips);
    // Left, Top, Width, Height of the window's frame, in twips.
    QRectF twips(const QWidget *window) const;
    // The window has been shown, moved, sized or has changed state.
    void windowChanged(QWidget *window);

private:
    // How long the window system is given to finish telling of a change.
    static constexpr int kSettlingMs = 200;
    // How often a place is asked for again before the window manager's is taken.
    static constexpr int kAttempts = 4;
    void apply(QWidget *window) const;
    void settle(QWidget *window);
    QRect outer(const QWidget *window) const;

    QRectF twips_;   // the exact twips last asked for
    QRect outer_;    // the pixel outer rectangle they stand for
    QMargins frame_; // the frame the client area was placed inside
    bool valid_ = false;
    bool fitting_ = false;   // until the user moves or sizes it
    bool settled_ = false;   // it has stood at its place inside its real frame
    bool estimated_ = false; // the window manager was asked for the frame to come
    bool seen_ = false;      // it has been shown
    bool shownNormal_ = false;
    bool framed_ = false; // it has had a frame
    int attempts_ = 0;
    QTimer settling_;
};
