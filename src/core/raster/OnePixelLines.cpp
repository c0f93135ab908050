#include "core/raster/OnePixelLines.h"

#include <algorithm>
#include <cstdlib>

#include "core/raster/PixelLine.h"

void OnePixelLines::set(QImage &image, long long ax, long long ay, long long bx, long long by, uint32_t ink, int pen)
{
    const int w = image.width(), h = image.height();
    uint32_t *bits = reinterpret_cast<uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    if (pen == 1) {
        PixelLine::forEachPixel(ax, ay, bx, by, stride, 0, 0, w, h,
                                [bits, ink](int, int, qsizetype at) { bits[at] = ink; });
        return;
    }
    const int reach = pen - 1;
    PixelLine::forEachPixel(ax, ay, bx, by, stride, -reach, -reach, w, h, [&](int x, int y, qsizetype) {
        for (int j = std::max(0, y); j <= std::min(h - 1, y + reach); ++j)
            for (int i = std::max(0, x); i <= std::min(w - 1, x + reach); ++i)
                bits[j * stride + i] = ink;
    });
}

void OnePixelLines::invert(QImage &image, const PixelSegment &s)
{
    uint32_t *bits = reinterpret_cast<uint32_t *>(image.bits());
    PixelLine::forEachPixel(s.ax, s.ay, s.bx, s.by, image.bytesPerLine() / 4, 0, 0, image.width(), image.height(),
                            [bits](int, int, qsizetype at) { bits[at] ^= 0x00FFFFFFu; });
}

// A tail's straight fibres run from one pixel to one column, their far ends
// a pixel or a few apart: in each column that shows, the fibres between two
// neighbours are no more than a pixel apart, so together they cover every
// row between the lowest and the highest fibre.
void OnePixelLines::draw(QImage &image, const PixelSegment &s, uint32_t ink)
{
    if (std::llabs(s.by - s.ay) > std::llabs(s.bx - s.ax)) {
        set(image, s.ax, s.ay, s.bx, s.by, ink, s.pen); // one pixel a row, not a column
        return;
    }
    const long long low = std::max<long long>(-(s.pen - 1), std::min(s.ax, s.bx));
    const long long high = std::min<long long>(image.width() - 1, std::max(s.ax, s.bx));
    fan_ = Fan{true, s.ax, s.ay, s.bx, s.by, s.by, s.by, std::max(std::llabs(low - s.ax), std::llabs(high - s.ax)),
               ink,  s.pen};
}

bool OnePixelLines::continuesFan(const PixelSegment &s, uint32_t ink) const
{
    if (!fan_.active || s.ax != fan_.ax || s.ay != fan_.ay || s.bx != fan_.bx || ink != fan_.ink || s.pen != fan_.pen)
        return false;
    const long long run = std::llabs(s.bx - s.ax);
    // Still one pixel a column, and no further from the last line, in any
    // column that shows, than a pixel.
    return std::llabs(s.by - s.ay) <= run && std::llabs(s.by - fan_.lastY) * fan_.reach <= run;
}

void OnePixelLines::continueFan(const PixelSegment &s)
{
    fan_.lastY = s.by;
    fan_.lowY = std::min(fan_.lowY, s.by);
    fan_.highY = std::max(fan_.highY, s.by);
}

void OnePixelLines::settle(QImage &image)
{
    if (!fan_.active)
        return;
    fan_.active = false;
    const Fan &f = fan_;
    if (f.lowY == f.highY) {
        set(image, f.ax, f.ay, f.bx, f.lowY, f.ink, f.pen);
        return;
    }
    // Rows of the lowest and highest fibres; each pixel of a line is the top
    // left of a square pen, so a column shows the pixels of the columns up
    // to a pen's width before it.
    const int w = image.width(), h = image.height(), reach = f.pen - 1;
    uint32_t *bits = reinterpret_cast<uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const long long first = std::min(f.ax, f.bx), last = std::max(f.ax, f.bx);
    for (long long c = std::max(0LL, first); c <= std::min<long long>(w - 1, last + reach); ++c) {
        const long long from = std::max(first, c - reach), to = std::min(last, c);
        if (from > to)
            continue;
        const long long top = std::min(PixelLine::rowAt(f.ax, f.ay, f.bx, f.lowY, from),
                                       PixelLine::rowAt(f.ax, f.ay, f.bx, f.lowY, to));
        const long long bottom = std::max(PixelLine::rowAt(f.ax, f.ay, f.bx, f.highY, from),
                                          PixelLine::rowAt(f.ax, f.ay, f.bx, f.highY, to))
                                 + reach;
        for (long long y = std::max(0LL, top); y <= std::min<long long>(h - 1, bottom); ++y)
            bits[y * stride + c] = f.ink;
    }
}
