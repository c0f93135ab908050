#include "core/raster/BundleRegion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/raster/BundleUnion.h"
#include "core/surface/TwipFigures.h"

namespace {
int devicePixels(double twips, double ratio) { return std::max(1, int(std::lround(twips / 15.0 * ratio))); }

// A pixel of the mask: painted, and whether the walk round an outline has
// passed along its top edge.
constexpr uint32_t kPainted = 1;
constexpr uint32_t kTopWalked = 2;

// Directions round an outline, turning right (clockwise on the screen) as
// the number grows: along x, down, back along x, up.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
// Coming to a corner in each direction, the pixels just ahead of it: on the
// left of the way and on its right, as offsets from the corner.
constexpr int kAheadLeft[4][2] = {{0, -1}, {0, 0}, {-1, 0}, {-1, -1}};
constexpr int kAheadRight[4][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
} // namespace

BundleRegion::BundleRegion(double widthTwips, double heightTwips, double ratio)
    : size_(devicePixels(widthTwips, std::clamp(ratio, 1.0, 8.0)),
            devicePixels(heightTwips, std::clamp(ratio, 1.0, 8.0))),
      grid_(std::clamp(ratio, 1.0, 8.0), size_.width(), size_.height()),
      // As wide as the board's one-pixel pen at that ratio.
      pen_(std::max(1, int(std::lround(grid_.ratio())))), twipsPerPixel_(15.0 / grid_.ratio())
{
}

bool BundleRegion::add(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour,
                       const std::function<void()> &handOver)
{
    if (first > last)
        return true;
    const GridBundle segments(grid_, pen_, xa, xb, bundle, first, last);
    const auto rgb = [](double c) { return TwipFigures::toQColor(c).rgb(); };
    if (!empty() && (!segments.walkable() || rgb(colour) != rgb(colour_)))
        handOver();
    if (!segments.walkable())
        return false;
    colour_ = colour;
    if (mask_.isNull()) {
        mask_ = QImage(size_, QImage::Format_RGB32);
        mask_.fill(0u);
    }
    added_ |= segments.paint(mask_, kPainted);
    return true;
}

void BundleRegion::add(const ShownPixels &shown, double colour, const std::function<void()> &handOver)
{
    if (shown.count == 0)
        return;
    if (!empty() && TwipFigures::toQColor(colour).rgb() != TwipFigures::toQColor(colour_).rgb())
        handOver();
    colour_ = colour;
    if (mask_.isNull()) {
        mask_ = QImage(size_, QImage::Format_RGB32);
        mask_.fill(0u);
    }
    const qsizetype stride = mask_.bytesPerLine() / 4;
    uint32_t *bits = reinterpret_cast<uint32_t *>(mask_.bits());
    for (std::size_t i = 0; i < shown.count; ++i) {
        const PixelRun &run = shown.runs[i];
        uint32_t *p = bits + run.y0 * stride + run.x;
        for (int y = run.y0; y <= run.y1; ++y, p += stride)
            *p = kPainted;
    }
    added_ |= shown.bounds;
}

void BundleRegion::take(std::size_t mostCorners, const Part &part)
{
    if (added_.isEmpty())
        return;
    const QRect r = added_ & mask_.rect();
    added_ = QRect();
    if (!r.isEmpty())
        takeBand(r.left(), r.right(), r.top(), r.bottom(), mostCorners, part);
    const qsizetype stride = mask_.bytesPerLine() / 4;
    uint32_t *bits = reinterpret_cast<uint32_t *>(mask_.bits());
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memset(bits + y * stride + r.left(), 0, std::size_t(r.width()) * 4);
}

void BundleRegion::takeBand(int left, int right, int top, int bottom, std::size_t mostCorners, const Part &part)
{
    const qsizetype stride = mask_.bytesPerLine() / 4;
    uint32_t *bits = reinterpret_cast<uint32_t *>(mask_.bits());
    std::vector<std::vector<QPointF>> outlines;
    std::size_t corners = 0;
    // Every outline has a top edge: the top of the pixels it goes round, or
    // the bottom of a hole. Each is walked from the first found.
    for (int y = top; y <= bottom; ++y) {
        const uint32_t *row = bits + y * stride;
        const uint32_t *above = y > top ? row - stride : nullptr;
        for (int x = left; x <= right; ++x)
            if ((row[x] & (kPainted | kTopWalked)) == kPainted && !(above && (above[x] & kPainted))) {
                outlines.push_back(trace(x, y, top, bottom));
                corners += outlines.back().size();
            }
    }
    if (corners <= mostCorners || top == bottom) {
        if (!outlines.empty())
            part(outlines);
        return;
    }
    // Too many for one part: the upper rows and the lower ones apart, each
    // outlined as if the other were not there.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            bits[y * stride + x] &= ~kTopWalked;
    const int middle = top + (bottom - top) / 2;
    takeBand(left, right, top, middle, mostCorners, part);
    takeBand(left, right, middle + 1, bottom, mostCorners, part);
}

std::vector<QPointF> BundleRegion::trace(int x, int y, int top, int bottom)
{
    const qsizetype stride = mask_.bytesPerLine() / 4;
    uint32_t *bits = reinterpret_cast<uint32_t *>(mask_.bits());
    const int w = mask_.width();
    const auto painted = [&](int px, int py) {
        return px >= 0 && py >= top && px < w && py <= bottom && (bits[py * stride + px] & kPainted);
    };
    std::vector<QPointF> corners;
    // From the top left corner of the pixel along its top edge, keeping the
    // painted pixels on the right; only corners where the way turns are kept.
    int cx = x, cy = y, d = 0;
    do {
        if (d == 0)
            bits[cy * stride + cx] |= kTopWalked;
        cx += kDx[d];
        cy += kDy[d];
        const bool right = painted(cx + kAheadRight[d][0], cy + kAheadRight[d][1]);
        const bool left = painted(cx + kAheadLeft[d][0], cy + kAheadLeft[d][1]);
        // Round the corner of a pixel that ends on the right, on along a
        // straight edge, or left round a pixel ahead. Pixels that touch at a
        // corner alone are outlined apart (which writes a thin aslant line
        // in fewer numbers than one outline that meets itself).
        const int next = !right ? (d + 1) & 3 : !left ? d : (d + 3) & 3;
        if (next != d)
            corners.emplace_back(cx * twipsPerPixel_, cy * twipsPerPixel_);
        d = next;
    } while (cx != x || cy != y || d != 0);
    return corners;
}
