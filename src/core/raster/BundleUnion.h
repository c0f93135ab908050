#pragma once
// The pixels a bundle of one-pixel-pen segments paints, found column by
// column instead of segment by segment.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include "core/raster/DeviceGrid.h"
#include "core/surface/Surface.h"

class OpenPixels;

// The segments share the columns of their two end pixels, and their end rows
// never decrease from one segment to the next. In each column a segment's
// pixels are then one run of rows, neither end of which moves up from one
// segment to the next; and where neither end row moves by more than one,
// the next run touches or overlaps this one (tests/test_surface.cpp checks
// both for short segments of every slope). So wherever the runs of two
// segments touch, those of all the segments between cover exactly the rows
// from the first's top to the last's bottom: a column costs its rows and a
// few segments, not all of them.
class BundleUnion {
public:
    // Segment i's end rows; the end columns are the same for all.
    using EndRows = std::function<void(int i, long long &ay, long long &by)>;

    // pen: device pixels across; each pixel of a segment is the top left of
    // a square that wide. stepA, stepB: how far at most (in device pixels,
    // not rounded) the two ends move from one segment to the next.
    BundleUnion(long long ax, long long bx, int pen, EndRows rows, double stepA, double stepB);

    // Sets the pixels of segments first..last to the ink, clipped to the
    // image; returns the device pixels it may have changed.
    QRect paint(QImage &image, int first, int last, uint32_t ink);
    // Gives the pixels of segments first..last that are still open to the
    // owner, leaving out at little cost what is taken already.
    void paint(OpenPixels &open, int first, int last, int32_t owner);

private:
    // Paints into the image, or the open pixels, as far as width.
    QRect paintWithin(int width, int first, int last);
    struct Run {
        long long top, bottom; // held to the image: empty when top > bottom
    };
    Run runOf(int i, long long column) const;
    void endRows(int i, long long &ay, long long &by) const;
    // What makes neighbouring segments' runs touch, and in which columns.
    struct Touching {
        long long a = -1, b = -1; // the most the end rows move, -1 unknown
        long long len = 0;        // columns between the ends
        bool everywhere = false;
        bool oneAColumn = false; // every segment has one pixel a column
    };
    Touching touching(int first, int last) const;
    bool touchIn(const Touching &t, long long column) const;
    // steepEnough: the runs are known to touch (steep segments from one pixel).
    void paintRange(int first, int last, long long left, long long right, bool steepEnough);
    // Paints the rows that segments i..k cover in the column, given the runs
    // of the first and the last.
    void cover(int i, const Run &a, int k, const Run &b, long long column);
    // The same for what is still open, segments first..last.
    void coverOpen(int first, int last, long long column);
    void fill(long long column, long long top, long long bottom);
    // Sets the pixels of segments first..last in columns left..right one
    // segment at a time: a one-pixel pen's pixel by pixel, a wider pen's as
    // the rows each segment covers in each column.
    void walk(int first, int last, long long left, long long right);
    void walkByColumns(int first, int last, long long left, long long right);
    // Each segment's end rows, but a segment with the same ones as the one
    // before (the same pixels) only once.
    template <typename Use>
    void eachSegmentOnce(int first, int last, const Use &use) const;
    // Whether the column may still change where the segments' rows lie.
    bool openIn(long long column, long long top, long long bottom) const;

    long long ax_, bx_;
    int pen_;
    EndRows rows_;
    double stepA_, stepB_;
    // The end rows asked for last, by segment: a column's search asks for
    // mostly the same segments as the one before.
    struct Cached {
        int segment = -1;
        long long ay = 0, by = 0;
    };
    mutable Cached cache_[64];
    uint32_t *bits_ = nullptr;
    qsizetype stride_ = 0;
    int height_ = 0;
    uint32_t ink_ = 0;
    OpenPixels *open_ = nullptr; // painting what is open instead of an image
    int32_t owner_ = -1;
    long long paintedLeft_ = 0, paintedRight_ = -1, paintedTop_ = 0, paintedBottom_ = -1;
};

// Segments first..last of a bundle, given in twips, on the pixels of an
// image's grid with a pen of so many device pixels: painted as drawing each
// of them with a one-pixel pen would, where their end pixels are near enough
// to walk to.
class GridBundle {
public:
    GridBundle(const DeviceGrid &grid, int pen, double xa, double xb, const SegmentBundle &bundle, int first, int last);
    bool walkable() const { return walkable_; }
    // Returns the pixels it may have changed; only when walkable.
    QRect paint(QImage &image, uint32_t ink) const;
    // Gives what is still open of them to the owner; only when walkable.
    void paint(OpenPixels &open, int32_t owner) const;

private:
    BundleUnion painter() const;
    const DeviceGrid &grid_;
    int pen_;
    double xa_, xb_;
    const SegmentBundle &bundle_;
    int first_, last_;
    long long ax_ = 0, bx_ = 0;
    bool walkable_ = false;
};
