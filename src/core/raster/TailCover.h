#pragma once
// What each heavy tail of a design leaves to be seen at a picture's
// resolution, worked out before the design is drawn: a surface then draws
// each such tail as the pixels no later tail covers, so that the pixels it
// writes, the figures it keeps and the time it takes stay within what the
// picture holds, however many tails lie over one another.
//
// Every figure of a design is opaque and paints over what lies beneath, so
// a pixel shows the last figure that covers it. The tails are worked out
// from the last back to the first (OpenPixels): each takes the pixels of
// its own that no later tail took. Drawn in order with everything else, a
// tail that paints only those leaves every pixel as drawing it whole would:
// where a later tail covers a pixel, that tail paints it after anything in
// between. Only tails past BundleRegion::cheaperThan take part (an ordinary
// tail is drawn as it always was), and only at the surface's own pixels.
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>
#include "core/base/WorkProgress.h"
#include "core/raster/DeviceGrid.h"
#include "core/raster/OpenPixels.h"
#include "core/surface/Surface.h"

class TailCover {
public:
    // For a surface of that size in twips at ratio times the board's pixels
    // (1 to 8), a one-pixel pen as many pixels across: the pixels the board's
    // image (ImageSurface) and the vector pictures' regions (BundleRegion)
    // have at that ratio.
    TailCover(double widthTwips, double heightTwips, double ratio);
    ~TailCover();
    TailCover(const TailCover &) = delete;
    TailCover &operator=(const TailCover &) = delete;

    // Whether a tail of so many segments, drawn now on the surface, is one
    // the plan takes: a heavy one in copy pen of one pixel. A surface that
    // takes a plan gives every such tail to drawFibres, and only then.
    static bool plans(const Surface &surface, double segments);

    // The surface a design is drawn on first, in the state the surface that
    // takes the plan starts in: it keeps each heavy tail it is given.
    Surface &log();
    // Works out what each tail kept leaves to be seen, from the last back,
    // counting a step to the work for each; false when the work was asked to
    // stop.
    bool settle(WorkProgress *work = nullptr);

    using Run = PixelRun;
    using Shown = ShownPixels;
    // The tail a surface is given next, in the order the log was given them:
    // true with the pixels it leaves to be seen, or false when the surface is
    // to draw it as it comes (its ends lie too far out for the pixels to be
    // found this way; then earlier tails do not count on it).
    bool take(const FibreBundles &fibres, Shown &shown);
    // For a surface's drawFibres: true with the pixels the surface, drawing
    // with the plan (cover, or none), is to draw of the tail; false when it
    // draws the tail as it comes.
    static bool shownOf(TailCover *cover, const Surface &surface, const FibreBundles &fibres, Shown &shown)
    {
        return cover && plans(surface, fibres.segments()) && cover->take(fibres, shown);
    }
    // How many tails were taken so far, and how many there are.
    int taken() const { return taken_; }
    int tails() const { return int(tails_.size()); }

    QSize size() const { return size_; }
    const DeviceGrid &grid() const { return grid_; }
    int pen() const { return pen_; }

private:
    class Log;
    class Painter;
    struct Tail {
        std::unique_ptr<FibreBundles> fibres;
        int drawWidth = 1;
        bool found = true;
        std::size_t firstRun = 0, runs = 0;
        QRect bounds;
    };
    void keep(const FibreBundles &fibres, int drawWidth);
    void collectRuns(const OpenPixels &open);

    double widthTwips_, heightTwips_;
    QSize size_;
    DeviceGrid grid_;
    int pen_;
    std::unique_ptr<Log> log_;
    std::vector<Tail> tails_;
    std::vector<Run> runs_; // tail by tail
    int taken_ = 0;
    bool astray_ = false; // a tail given that the log was not
};
