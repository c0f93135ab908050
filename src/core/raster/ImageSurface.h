#pragma once
#include <QImage>
#include <QPen>
#include <functional>
#include <memory>
#include "core/raster/DeviceGrid.h"
#include "core/raster/ExactInversion.h"
#include "core/raster/OnePixelLines.h"
#include "core/surface/Surface.h"

class QPainter;

// A drawing surface backed by a persistent image at 15 twips per pixel, times
// the device pixel ratio. Drawing works whether or not anything shows it; a
// widget that does calls setChanged() to learn when to repaint.
//
// Figures in copy pen go through a painter kept open from call to call;
// one-pixel lines are set pixel by pixel (OnePixelLines), and invert mode
// is exact (ExactInversion). Both keep work pending; settle() at the top of
// each public entry point puts in what must be in the image before it goes
// on.
class ImageSurface : public Surface {
public:
    ImageSurface(double widthTwips, double heightTwips, qreal devicePixelRatio = 1.0, double backColour = 16777215.0);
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
    void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour) override;
    // A design drawn whole paints each heavy tail as only the pixels no
    // later tail covers (TailCover), at the image's own pixels.
    double coverRatio() const override;
    void useCover(TailCover *cover) override { cover_ = cover; }
    bool takesBundles(double segments) const override;
    void drawFibres(const FibreBundles &fibres) override;

    // The picture as drawn so far (device pixels).
    const QImage &image() const;
    // Puts back a picture taken of this surface by image(), with the back
    // colour it had: the surface goes on from it as from its own drawing.
    void putImage(const QImage &picture, double backColour);
    // Paints the area (logical pixels) of the picture onto a widget.
    void drawTo(QPainter &p, const QRect &area) const;
    qreal devicePixelRatio() const { return dpr_; }
    // Called with the device-pixel rectangle that a drawing call touched.
    void setChanged(std::function<void(const QRect &)> onChange) { onChange_ = std::move(onChange); }

    static QColor toQColor(double colour);

private:
    // What the caller does next, and so what of the pending work must be in
    // the image (and whether the painter must be closed) before it does.
    enum class Next {
        Read,      // reads or copies the image
        Show,      // paints it on a widget, pending inversions shown apart
        Clear,     // paints it over whole
        Copy,      // draws a copy-pen figure
        Invert,    // inverts a figure
        ExtendFan, // adds a line to the fan kept
    };
    void settle(Next next) const;

    enum class LineKind { Nothing, Pixels, Stroked };
    // How a segment is drawn in the current pen: set pixel by pixel (seg
    // filled in), stroked by the painter, or not at all (nothing shows).
    LineKind classifyLine(double x1, double y1, double x2, double y2, PixelSegment &seg) const;
    // Paints a figure given in twips within the bounds, straight onto the
    // image (copy pen) or inverting every covered pixel once.
    template <typename Figure>
    void paint(const QRectF &boundsTwips, const Figure &figure);
    void invertFilledBox(const QRectF &box);
    QPainter &copyPainter();
    // Device pixels across a one-pixel pen drawn pixel by pixel; 0 when the
    // painter strokes it (wider pens).
    int thinPenPixels() const;
    // The outline pen for the ink, kept from call to call: it changes only
    // with the colour, the mode or the width.
    const QPen &pen(const QColor &ink);
    const QBrush &brush(const QColor &fill);
    void changed(const QRect &r) const;

    double width_, height_;
    qreal dpr_;
    int onePixelPen_ = 1; // device pixels across a one-pixel pen; 0: stroked
    TailCover *cover_ = nullptr;
    double backColor_;
    mutable QImage image_;
    DeviceGrid grid_;
    // Kept open across copy-pen calls: a renderer draws hundreds of strokes
    // in a row, and opening a painter costs more than a short stroke. Closed
    // before anyone reads or copies the image.
    mutable std::unique_ptr<QPainter> painter_;
    int painterOddPen_ = -1; // which transform the open painter has
    mutable ExactInversion inversion_;
    mutable OnePixelLines lines_;
    QPen pen_;
    QRgb penInk_ = 0;
    int penWidth_ = -1;
    QBrush brush_;
    QRgb brushInk_ = 0;
    bool brushSet_ = false;
    std::function<void(const QRect &)> onChange_;
};
