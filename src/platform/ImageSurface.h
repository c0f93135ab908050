#pragma once
#include <QImage>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>
#include "render/Surface.h"

class QPainter;

// A drawing surface backed by a persistent image at 15 twips per pixel, times
// the device pixel ratio. Drawing works whether or not anything shows it; a
// widget that does calls setChanged() to learn when to repaint.
class ImageSurface : public Surface {
public:
    ImageSurface(double widthTwips, double heightTwips, qreal devicePixelRatio = 1.0,
                 double backColour = 16777215.0);
    ~ImageSurface() override;

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override;
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

    // The picture as drawn so far (device pixels).
    const QImage &image() const;
    // Paints the area (logical pixels) of the picture onto a widget.
    void drawTo(QPainter &p, const QRect &area) const;
    qreal devicePixelRatio() const { return dpr_; }
    // Called with the device-pixel rectangle that a drawing call touched.
    void setChanged(std::function<void(const QRect &)> onChange) { onChange_ = std::move(onChange); }

    static QColor toQColor(double colour);

private:
    // Paints a figure given in twips, either straight onto the image (copy
    // pen) or through a mask so that every covered pixel is inverted once.
    void paint(const QRectF &boundsTwips, const std::function<void(QPainter &)> &figure,
               bool singleStroke = false);
    QRect deviceBounds(const QRectF &twips) const;
    QRect clippedRect(double left, double top, double right, double bottom) const;
    void invertFilledBox(const QRectF &box);
    void toggleInversion(const QRect &r);
    void applyPendingInversions() const;
    QPainter &copyPainter();
    void endPainting() const;
    QTransform deviceTransform(const QPoint &origin) const;
    double penTwips() const { return double(drawWidth_ < 1 ? 1 : drawWidth_) * 15.0; }

    double width_, height_;
    qreal dpr_;
    double backColor_;
    mutable QImage image_; // pending inversions are put in when it is read
    // Kept open across copy-pen calls: a renderer draws hundreds of strokes
    // in a row, and opening a painter costs more than a short stroke. Closed
    // before anyone reads or copies the image.
    mutable std::unique_ptr<QPainter> painter_;
    int painterOddPen_ = -1; // which transform the open painter has
    // Inverted boxes not yet put into the image (device pixels). An outline
    // drawn and erased again never costs more than this list.
    mutable std::vector<QRect> pending_;
    std::function<void(const QRect &)> onChange_;
};
