#pragma once
// The region that bundles of one-pixel segments cover at a picture's
// resolution, as its outline: how a vector picture (SVG, PDF, paper) takes a
// tail of thousands of fibres, in a few figures instead of one a segment.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>
#include "core/raster/DeviceGrid.h"
#include "core/raster/OpenPixels.h"
#include "core/surface/Surface.h"

class BundleRegion {
public:
    // Whether a tail of so many segments drawn one by one costs more than
    // its region: an ordinary tail (at most 25 fibres of 48 segments each)
    // never does, and stays fibre by fibre, as such pictures always were.
    static bool cheaperThan(double segments) { return segments > 4096; }

    // ratio: the picture's pixels to a board pixel of 15 twips (a picture
    // at scale 2: 2), from 1 to 8. The pixels are those the board's image
    // at that pixel ratio paints for the same segments.
    BundleRegion(double widthTwips, double heightTwips, double ratio);

    // Adds the pixels of segments first..last, in the colour. What it holds
    // of another colour is handed over first (so that the figures keep their
    // order), and so is all it holds where the segments' ends lie too far out
    // to be found this way. Returns true on success; false when it added
    // nothing for those, for the caller to draw them one by one.
    bool add(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour,
             const std::function<void()> &handOver);
    // Adds the pixels given, found at this region's resolution beforehand
    // (TailCover), in the colour; what it holds of another colour is handed
    // over first.
    void add(const ShownPixels &shown, double colour, const std::function<void()> &handOver);
    bool empty() const { return added_.isEmpty(); }
    // The pixels' ratio to a board pixel.
    double ratio() const { return grid_.ratio(); }
    // The colour of what it holds.
    double colour() const { return colour_; }

    // The outline of everything added since the last time, then empty again:
    // closed polygons in twips along the pixels' edges, each with the region
    // on its right as it goes round (clockwise on the screen, holes the
    // other way), so that a non-zero fill fills the pixels and nothing else.
    // Pixels touching at a corner alone are outlined apart. The outlines
    // come in parts of at most mostCorners corners where they can (bands of
    // whole rows, cut where they must be), each part filled on its own.
    using Outlines = std::vector<std::vector<QPointF>>;
    using Part = std::function<void(const Outlines &)>;
    void take(std::size_t mostCorners, const Part &part);

private:
    void takeBand(int left, int right, int top, int bottom, std::size_t mostCorners, const Part &part);
    // The outline whose top edge starts at the pixel, within rows top..bottom.
    std::vector<QPointF> trace(int x, int y, int top, int bottom);

    QSize size_; // the mask's, in pixels
    DeviceGrid grid_;
    int pen_;
    double twipsPerPixel_;
    QImage mask_; // made at the first bundle
    QRect added_;
    double colour_ = 0;
};
