#pragma once
#include <memory>
#include "core/raster/BundleRegion.h"
#include "core/surface/Surface.h"

// What the vector surfaces share for heavy tails: the bundles and the
// uncovered fibres of consecutive tails gather into one region, which the
// surface fills in its own way when another figure comes. A surface only
// says how it flushes the strokes it holds and the region, and at what
// ratio to the board's pixels the region is made.
class RegionSurface : public Surface {
public:
    void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour) override;
    void useCover(TailCover *cover) override { cover_ = cover; }
    void drawFibres(const FibreBundles &fibres) override;

protected:
    RegionSurface(double widthTwips, double heightTwips) : width_(widthTwips), height_(heightTwips) {}

    // Whether figures are drawn now (not in invert mode, not finished).
    virtual bool drawing() const = 0;
    // Draws or writes the strokes kept back, before a region starts.
    virtual void flushStrokes() = 0;
    // Fills the region gathered so far and empties it.
    virtual void flushRegion() = 0;
    // The region's pixels to a board pixel.
    virtual double regionRatio() const = 0;

    // The region of the bundles since the last figure, made at the first.
    BundleRegion &region();
    bool hasRegion() const { return region_ && !region_->empty(); }

    double width_, height_;

private:
    std::unique_ptr<BundleRegion> region_;
    TailCover *cover_ = nullptr;
};
