#pragma once
#include <QImage>
#include <QPen>
#include <QRegion>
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
    bool pixelOf(double x, double y, long long &px, long long &py) const override;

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
    // pen) or through a coverage mask so that every covered pixel is
    // inverted once.
    template <typename Figure> void paint(const QRectF &boundsTwips, const Figure &figure);
    template <typename Figure> void invertCovered(const QRect &r, const Figure &figure);
    QRect deviceBounds(const QRectF &twips) const;
    QRect clippedRect(double left, double top, double right, double bottom) const;
    void invertFilledBox(const QRectF &box);
    void toggleInversion(const QRect &r);
    void applyPendingInversions() const;
    QPainter &copyPainter();
    QPainter &coverPainter();
    void invertSegment(const QRect &r, double x1, double y1, double x2, double y2);
    // Device pixels across a one-pixel pen drawn pixel by pixel; 0 when the
    // painter strokes it (wider pens).
    int thinPenPixels() const;
    bool endPixel(double x, double y, long long &px, long long &py) const;
    // Draws the segment pixel by pixel when the pen allows; false when it is
    // left to the painter.
    bool thinSegment(double x1, double y1, double x2, double y2, double colour);
    void drawThin(long long ax, long long ay, long long bx, long long by, uint32_t ink, int pen) const;
    bool startFan(long long ax, long long ay, long long bx, long long by, uint32_t ink, int pen);
    bool joinFan(long long ax, long long ay, long long bx, long long by, uint32_t ink, int pen);
    void flushFan() const;
    void endPainting() const;
    QTransform deviceTransform(const QPoint &origin) const;
    void setTransformFor(QPainter &p, int &oddPen);
    // The outline pen for the ink, kept from call to call: it changes only
    // with the colour, the mode or the width.
    const QPen &pen(const QColor &ink);
    const QBrush &brush(const QColor &fill);
    double penTwips() const { return double(drawWidth_ < 1 ? 1 : drawWidth_) * 15.0; }

    double width_, height_;
    qreal dpr_;
    int onePixelPen_ = 1; // device pixels across a one-pixel pen; 0: stroked
    double backColor_;
    mutable QImage image_; // pending inversions are put in when it is read
    // Kept open across copy-pen calls: a renderer draws hundreds of strokes
    // in a row, and opening a painter costs more than a short stroke. Closed
    // before anyone reads or copies the image.
    mutable std::unique_ptr<QPainter> painter_;
    int painterOddPen_ = -1; // which transform the open painter has
    // Where inverted figures are drawn first (white on transparent, the
    // image's size), and its painter, kept open: the covered pixels are
    // inverted in the image and cleared here again, so it is transparent
    // between calls.
    QImage cover_;
    std::unique_ptr<QPainter> coverPainter_;
    int coverOddPen_ = -1;
    // The pixels that recent inverted segments covered (offsets into the
    // image, which is RGB32 and never changes size).
    struct SegmentCover {
        double x1, y1, x2, y2;
        int width;
        std::vector<qsizetype> pixels;
    };
    std::vector<SegmentCover> segmentCovers_;
    size_t nextCover_ = 0;
    QPen pen_;
    QRgb penInk_ = 0;
    int penWidth_ = -1;
    QBrush brush_;
    QRgb brushInk_ = 0;
    bool brushSet_ = false;
    // Inverted boxes not yet put into the image (device pixels), combined by
    // symmetric difference: an outline erased and drawn a little further on
    // costs only the bands where the two differ.
    mutable QRegion pending_;
    // Lines from one pixel to one column, not yet set (see startFan): the
    // fibres' rows lie between the lowest and highest end.
    struct Fan {
        bool active = false;
        long long ax = 0, ay = 0, bx = 0, lastY = 0, lowY = 0, highY = 0;
        long long reach = 0; // the furthest column that shows, from a
        uint32_t ink = 0;
        int pen = 1;
    };
    mutable Fan fan_;
    std::function<void(const QRect &)> onChange_;
};
