#include "core/raster/BundleUnion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/raster/OpenPixels.h"
#include "core/raster/PixelLine.h"
#include "core/surface/FirstHolding.h"

namespace {
// The most an end row can move from one segment to the next, whole rows,
// for an end that moves at most `step` device pixels: -1 when unknown.
long long rowStep(double step)
{
    if (step == 0)
        return 0; // the same point each time: the same pixel
    // The pixel's coordinate is worked out in double precision from values
    // up to 2^28: allow for its last bits.
    const double most = step + 1e-6;
    return std::isfinite(most) && most < 1e9 ? (long long)std::floor(most) + 1 : -1;
}
} // namespace

BundleUnion::BundleUnion(long long ax, long long bx, int pen, EndRows rows, double stepA, double stepB)
    : ax_(ax), bx_(bx), pen_(std::max(1, pen)), rows_(std::move(rows)), stepA_(stepA), stepB_(stepB)
{
}

void BundleUnion::endRows(int i, long long &ay, long long &by) const
{
    Cached &c = cache_[unsigned(i) % (sizeof cache_ / sizeof cache_[0])];
    if (c.segment != i) {
        rows_(i, c.ay, c.by);
        c.segment = i;
    }
    ay = c.ay;
    by = c.by;
}

BundleUnion::Run BundleUnion::runOf(int i, long long column) const
{
    long long ay, by, top = 0, bottom = -1;
    endRows(i, ay, by);
    // The squares of the pixels up to a pen's width to the left reach this column.
    if (PixelLine::rowsInColumns(ax_, ay, bx_, by, column - (pen_ - 1), column, top, bottom))
        bottom += pen_ - 1;
    // Held to the picture, an empty run keeps its side: above stays at the
    // top, below at the bottom, so that runs still never move up.
    return Run{std::clamp<long long>(top, 0, height_), std::clamp<long long>(bottom, -1, height_ - 1)};
}

BundleUnion::Touching BundleUnion::touching(int first, int last) const
{
    Touching t;
    t.a = rowStep(stepA_);
    t.b = rowStep(stepB_);
    if (t.a < 0 || t.b < 0)
        return t;
    // Ends that move a row at most: the next run touches this one.
    t.everywhere = t.a <= 1 && t.b <= 1;
    // Or every segment has a pixel in each of its columns (advancing as
    // many columns as rows at least): then neighbours lie a row apart at
    // most wherever a * (len - u) + b * u <= len, u the columns from a's end.
    long long ay0, by0, ay1, by1;
    endRows(first, ay0, by0);
    endRows(last, ay1, by1);
    t.len = std::llabs(bx_ - ax_);
    t.oneAColumn = t.len > 0 && std::max(std::llabs(by0 - ay1), std::llabs(by1 - ay0)) <= t.len;
    return t;
}

bool BundleUnion::touchIn(const Touching &t, long long column) const
{
    if (t.everywhere)
        return true;
    if (!t.oneAColumn)
        return false;
    const auto near = [&](long long c) {
        const long long u = std::llabs(c - ax_);
        return u <= t.len && t.a * (t.len - u) + t.b * u <= t.len;
    };
    // The columns of the segments that reach this one: a pen's width less one back.
    const long long from = std::max(column - (pen_ - 1), std::min(ax_, bx_));
    const long long to = std::min(column, std::max(ax_, bx_));
    return near(from) && near(to);
}

bool BundleUnion::openIn(long long column, long long top, long long bottom) const
{
    return !open_ || open_->anyOpen(int(column), top, bottom);
}

void BundleUnion::fill(long long column, long long top, long long bottom)
{
    if (top > bottom)
        return;
    if (open_) {
        open_->take(int(column), top, bottom, owner_);
    } else {
        uint32_t *p = bits_ + top * stride_ + column;
        for (long long y = top; y <= bottom; ++y, p += stride_)
            *p = ink_;
    }
    if (paintedBottom_ < paintedTop_) {
        paintedLeft_ = paintedRight_ = column;
        paintedTop_ = top;
        paintedBottom_ = bottom;
        return;
    }
    paintedLeft_ = std::min(paintedLeft_, column);
    paintedRight_ = std::max(paintedRight_, column);
    paintedTop_ = std::min(paintedTop_, top);
    paintedBottom_ = std::max(paintedBottom_, bottom);
}

void BundleUnion::cover(int i, const Run &a, int k, const Run &b, long long column)
{
    // The segments between lie between the two: where all of that is taken,
    // none of them can give anything.
    if (!openIn(column, a.top, b.bottom))
        return;
    // Touching or overlapping, the first and the last cover all between.
    if (b.top <= a.bottom + 1) {
        fill(column, a.top, b.bottom);
        return;
    }
    if (k == i + 1) {
        fill(column, a.top, a.bottom);
        fill(column, b.top, b.bottom);
        return;
    }
    const int m = i + (k - i) / 2;
    const Run mid = runOf(m, column);
    cover(i, a, m, mid, column);
    cover(m, mid, k, b, column);
}

void BundleUnion::coverOpen(int first, int last, long long column)
{
    // Row by open row: the first segment whose run reaches down to the row
    // has the highest top of those that do, so the row is theirs exactly when
    // it is that segment's. Each look passes a run or a stretch that is
    // taken, whatever the segments between.
    const Run end = runOf(last, column);
    long long row = runOf(first, column).top;
    int from = first;
    while (true) {
        row = open_->openFrom(int(column), int(std::clamp<long long>(row, 0, height_)));
        if (row > end.bottom)
            return;
        from = firstHolding(from, last, [&](int m) { return runOf(m, column).bottom >= row; });
        if (from > last)
            return;
        const Run r = runOf(from, column);
        if (r.top <= row) {
            fill(column, row, r.bottom);
            row = r.bottom + 1;
        } else {
            row = r.top;
        }
    }
}

template <typename Use>
void BundleUnion::eachSegmentOnce(int first, int last, const Use &use) const
{
    long long lastA = 0, lastB = 0;
    for (int i = first; i <= last; ++i) {
        long long ay, by;
        rows_(i, ay, by);
        if (i > first && ay == lastA && by == lastB)
            continue; // the same pixels as the one before
        lastA = ay;
        lastB = by;
        use(ay, by);
    }
}

void BundleUnion::walkByColumns(int first, int last, long long left, long long right)
{
    const int reach = pen_ - 1;
    eachSegmentOnce(first, last, [&](long long ay, long long by) {
        // The columns of the pixels whose squares reach the picture's rows.
        const PixelLine::Steps w = PixelLine::stepsWithin(ax_, ay, bx_, by, left - reach, -reach, right + 1, height_);
        if (!w.any)
            return;
        const long long from = std::max(left, std::min(w.xAt(w.from), w.xAt(w.to)));
        const long long to = std::min(right, std::max(w.xAt(w.from), w.xAt(w.to)) + reach);
        for (long long c = from; c <= to; ++c) {
            long long top, bottom;
            if (!PixelLine::rowsInColumns(ax_, ay, bx_, by, c - reach, c, top, bottom))
                continue;
            fill(c, std::max(0LL, top), std::min<long long>(height_ - 1, bottom + reach));
        }
    });
}

void BundleUnion::walk(int first, int last, long long left, long long right)
{
    if (pen_ > 1) {
        // A wide pen's squares overlap: a column's rows, each set once.
        walkByColumns(first, last, left, right);
        return;
    }
    uint32_t *bits = bits_;
    const uint32_t ink = ink_;
    eachSegmentOnce(first, last, [&](long long ay, long long by) {
        PixelLine::forEachPixel(ax_, ay, bx_, by, stride_, int(left), 0, int(right + 1), height_,
                                [bits, ink](int, int, qsizetype at) { bits[at] = ink; });
    });
    // What may have changed: the columns walked, top to bottom.
    const bool none = paintedBottom_ < paintedTop_;
    paintedLeft_ = none ? left : std::min(paintedLeft_, left);
    paintedRight_ = none ? right : std::max(paintedRight_, right);
    paintedTop_ = 0;
    paintedBottom_ = height_ - 1;
}

void BundleUnion::paintRange(int first, int last, long long left, long long right, bool steepEnough)
{
    Touching t = touching(first, last);
    t.everywhere = t.everywhere || steepEnough;
    long long apartFrom = right + 1, apartTo = left - 1, apart = 0;
    for (long long c = left; c <= right; ++c) {
        const Run a = runOf(first, c);
        if (first == last) {
            fill(c, a.top, a.bottom);
            continue;
        }
        // The rows of all the segments lie between the first's top and the
        // last's bottom: a column taken there already has nothing to give.
        const Run b = runOf(last, c);
        if (!openIn(c, a.top, b.bottom))
            continue;
        if (touchIn(t, c)) {
            fill(c, a.top, b.bottom);
        } else {
            apartFrom = std::min(apartFrom, c);
            apartTo = c;
            ++apart;
        }
    }
    if (apart == 0)
        return;
    if (open_) {
        // What is open costs its own rows, found by halving, however many
        // segments lie over what is taken.
        for (long long c = apartFrom; c <= apartTo; ++c)
            if (!touchIn(t, c))
                coverOpen(first, last, c);
        return;
    }
    // Where runs may lie apart, a column costs a segment for each run it
    // holds, found by halving, up to a row each (a pen's rows for a wide
    // pen); walking the segments costs each its pixels there, or, for a
    // wide pen, its columns. Few segments over many such
    // columns walk faster.
    const long long segments = last - first + 1, rows = height_;
    long long ay0, by0, ay1, by1;
    endRows(first, ay0, by0);
    endRows(last, ay1, by1);
    const long long columns = apartTo - apartFrom + 1;
    long long byColumn, byWalking;
    if (pen_ > 1) {
        byColumn = apart * std::min(segments, rows / pen_ + 1) * 20;
        byWalking = segments * (30 + 4 * std::min(columns, std::llabs(bx_ - ax_) + pen_));
    } else {
        const long long longest = std::max({std::llabs(bx_ - ax_), std::llabs(by0 - ay0), std::llabs(by1 - ay1)});
        byColumn = apart * std::min(segments, rows) * 20;
        byWalking = segments * (30 + std::min(longest + 1, columns + rows));
    }
    if (byWalking < byColumn) {
        walk(first, last, apartFrom, apartTo);
        return;
    }
    for (long long c = apartFrom; c <= apartTo; ++c)
        if (!touchIn(t, c))
            cover(first, runOf(first, c), last, runOf(last, c), c);
}

QRect BundleUnion::paint(QImage &image, int first, int last, uint32_t ink)
{
    if (image.height() <= 0)
        return QRect();
    bits_ = reinterpret_cast<uint32_t *>(image.bits());
    stride_ = image.bytesPerLine() / 4;
    height_ = image.height();
    ink_ = ink;
    open_ = nullptr;
    return paintWithin(image.width(), first, last);
}

void BundleUnion::paint(OpenPixels &open, int first, int last, int32_t owner)
{
    if (open.height() <= 0)
        return;
    bits_ = nullptr;
    height_ = open.height();
    open_ = &open;
    owner_ = owner;
    paintWithin(open.width(), first, last);
    open_ = nullptr;
}

QRect BundleUnion::paintWithin(int width, int first, int last)
{
    const long long left = std::max(0LL, std::min(ax_, bx_));
    const long long right = std::min<long long>(width - 1, std::max(ax_, bx_) + pen_ - 1);
    if (first > last || left > right)
        return QRect();
    paintedTop_ = 0;
    paintedBottom_ = -1;
    if (stepA_ != 0 || first == last) {
        paintRange(first, last, left, right, false);
    } else {
        // From one pixel (a straight tail's origin) the segments rise ever
        // less steeply, then run more along than across, then fall ever more
        // steeply: each sort is painted apart, mostly a column at a time.
        // Of the steep ones, neighbours touch where their ends move b rows at
        // most and b (2 len + 1) <= rise + 1 (tests/test_surface.cpp).
        long long ay, by;
        const long long len = std::llabs(bx_ - ax_), b = rowStep(stepB_);
        const long long steep = b < 0 ? -1 : b * (2 * len + 1) - 1; // or more: their runs touch
        const auto rise = [&](int i) {
            endRows(i, ay, by);
            return by - ay;
        };
        const auto firstWith = [&](auto holds) { return firstHolding(first, last, holds); };
        const bool known = steep >= 0 && steep < (1LL << 40);
        const int rising = known ? firstWith([&](int i) { return rise(i) > -steep; }) : first;
        const int along = firstWith([&](int i) { return rise(i) >= -len; });
        const int falling = firstWith([&](int i) { return rise(i) > len; });
        const int fallingSteeply = known ? firstWith([&](int i) { return rise(i) >= steep; }) : last + 1;
        const int bounds[6] = {first,   std::min(rising, along),           along,
                               falling, std::max(falling, fallingSteeply), last + 1};
        for (int part = 0; part < 5; ++part)
            if (bounds[part] < bounds[part + 1])
                paintRange(bounds[part], bounds[part + 1] - 1, left, right, known && (part == 0 || part == 4));
    }
    if (paintedBottom_ < paintedTop_)
        return QRect();
    return QRect(QPoint(int(paintedLeft_), int(paintedTop_)), QPoint(int(paintedRight_), int(paintedBottom_)));
}

GridBundle::GridBundle(const DeviceGrid &grid, int pen, double xa, double xb, const SegmentBundle &bundle, int first,
                       int last)
    : grid_(grid), pen_(pen), xa_(xa), xb_(xb), bundle_(bundle), first_(first), last_(last)
{
    if (first > last || pen < 1)
        return;
    double ya0, yb0, ya1, yb1;
    bundle.ends(first, ya0, yb0);
    bundle.ends(last, ya1, yb1);
    // The rows of the segments between lie between those of the first and
    // the last: if those are near enough to walk to, so are all.
    long long row;
    walkable_ = grid.endPixel(xa, ya0, pen, ax_, row) && grid.endPixel(xa, ya1, pen, ax_, row)
                && grid.endPixel(xb, yb0, pen, bx_, row) && grid.endPixel(xb, yb1, pen, bx_, row);
}

QRect GridBundle::paint(QImage &image, uint32_t ink) const
{
    if (!walkable_)
        return QRect();
    return painter().paint(image, first_, last_, ink);
}

void GridBundle::paint(OpenPixels &open, int32_t owner) const
{
    if (walkable_)
        painter().paint(open, first_, last_, owner);
}

BundleUnion GridBundle::painter() const
{
    double stepA, stepB;
    bundle_.largestSteps(stepA, stepB);
    const double perTwip = grid_.ratio() / 15.0;
    return BundleUnion(
        ax_, bx_, pen_,
        [this](int i, long long &ay, long long &by) {
            double ya, yb;
            bundle_.ends(i, ya, yb);
            long long column;
            grid_.endPixel(xa_, ya, pen_, column, ay);
            grid_.endPixel(xb_, yb, pen_, column, by);
        },
        stepA * perTwip, stepB * perTwip);
}
