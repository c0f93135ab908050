#pragma once
// A surface that draws nothing: it keeps its settings and counts the figures
// it was asked for, for passes whose only lasting effect is on the settings
// and for measuring the work outside the raster.
#include "core/surface/Surface.h"

class NullSurface : public Surface {
public:
    NullSurface(double width = 4500, double height = 3000) : width_(width), height_(height) {}
    void Line(double, double, double, double, double) override { ++figures; }
    void LineBox(double, double, double, double, double) override { ++figures; }
    void Circle(double, double, double, double, double) override { ++figures; }
    void CircleArc(double, double, double, double, double, double, double) override { ++figures; }
    // A bundle counts as its segments, and costs one call.
    bool takesBundles(double) const override { return true; }
    void LineBundle(double, double, const SegmentBundle &, int first, int last, double) override
    {
        if (first <= last)
            figures += last - first + 1;
    }
    void setBackColor(double colour) override { backColor_ = colour; }
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

    long figures = 0;

private:
    double width_, height_;
    double backColor_ = 16777215.0;
};
