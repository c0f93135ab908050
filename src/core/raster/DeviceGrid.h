#pragma once
#include <QRect>
#include <QRectF>
#include <QTransform>

class QPainter;

// Twips onto the device pixels of an image drawn at a pixel ratio, 15 twips
// a logical pixel: where a figure lands and which pixels it can touch.
class DeviceGrid {
public:
    DeviceGrid(qreal devicePixelRatio, int widthPixels, int heightPixels)
        : dpr_(devicePixelRatio), width_(widthPixels), height_(heightPixels)
    {
    }

    qreal ratio() const { return dpr_; }
    // Pen width in twips: a pen of DrawWidth below 1 is one pixel wide.
    static double penTwips(int drawWidth) { return double(drawWidth < 1 ? 1 : drawWidth) * 15.0; }

    // Twips to device pixels for a figure drawn with a pen of that width,
    // the device's origin moved to origin.
    QTransform transform(int drawWidth, const QPoint &origin) const;
    // Gives the painter the transform for the pen unless it has it already;
    // oddPen remembers which one it has (-1: none yet).
    void setTransform(QPainter &p, int drawWidth, int &oddPen) const;
    // The device pixels a figure within the twips can touch, its pen and
    // rounding included, clipped to the image; empty when nothing is finite.
    QRect bounds(const QRectF &twips, int drawWidth) const;
    // The whole device pixels of the rectangle (device coordinates) that lie
    // in the image.
    QRect clipped(double left, double top, double right, double bottom) const;
    // The first of the device pixels that a pen of penPixels covers around
    // the point, centred on the pixel the point falls on. Returns true on
    // success; false for points too far out to walk a line to.
    bool endPixel(double x, double y, int penPixels, long long &px, long long &py) const;

private:
    qreal dpr_;
    int width_, height_;
};
