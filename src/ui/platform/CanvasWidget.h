#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include "core/raster/ImageSurface.h"
#include "ui/platform/Twips.h"

// A picture box: shows its persistent ImageSurface and reports mouse events
// in twips of its inner area. Button bits: 1 left, 2 right, 4 middle.
// A left press whose release can no longer come to it (a modal window
// opened, its window was deactivated or hidden, or the release went to
// another window meanwhile) is reported as lost.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

    CanvasWidget(QWidget *parent, int leftTwips, int topTwips, int widthTwips, int heightTwips,
                 double backColour = 16777215.0);

    ImageSurface &surface() { return *surface_; }
    const QImage &image() const { return surface_->image(); }

    MouseHandler MouseDown, MouseMove, MouseUp;
    // Figures shown over the picture in invert mode, on the screen alone:
    // the picture itself, which the program reads and copies, keeps none.
    // Null shows nothing.
    void setOverlay(std::function<void(Surface &)> overlay);
    bool hasOverlay() const { return bool(overlay_); }
    // The picture as the screen shows it, the overlay's figures on it.
    QImage shownImage() const;
    std::function<void()> MouseLost;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void hideEvent(QHideEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void dispatch(const MouseHandler &h, int button, QMouseEvent *e);
    void pressLost();
    // The left press last reported, while its release has not come.
    bool leftHeld_ = false;
    QWidget *watchedWindow_ = nullptr;
    void flushUpdate();
    std::unique_ptr<ImageSurface> surface_;
    std::function<void(Surface &)> overlay_;
    // Device pixels drawn since the last repaint request: one request per
    // burst of drawing, however many strokes the burst holds.
    QRect dirty_;
    bool updateQueued_ = false;
};
