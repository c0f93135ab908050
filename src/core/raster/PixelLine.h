#pragma once
// The pixels of a one-pixel line between two pixels, as integer arithmetic:
// exact, clipped without changing what falls inside, and a function of the
// two end pixels alone.
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>

namespace PixelLine {

// Ends and clip bounds lie within this of 0, so that no product overflows.
constexpr long long kFarthest = 1LL << 28;

inline long long floorDiv(long long n, long long d) // d > 0
{
    const long long q = n / d;
    return q * d > n ? q - 1 : q;
}

inline long long ceilDiv(long long n, long long d) // d > 0
{
    return -floorDiv(-n, d);
}

// Walks steps from..to of a segment, calling put(x, y, at) at each. The
// remainder r stays in [0, den); each step moves it by rise, and the minor
// coordinate by one when it leaves. Written without branches on the
// remainder: when the minor coordinate moves follows the slope, which no
// branch predictor guesses.
template <bool XMajor, bool Rising, typename Put>
void walkSegment(long long from, long long to, long long r, long long den, long long rise, long long major, int dir,
                 long long minor, qsizetype stride, const Put &put)
{
    const qsizetype majorStep = XMajor ? dir : dir * stride, minorStep = XMajor ? stride : 1;
    qsizetype at = XMajor ? minor * stride + major : major * stride + minor;
    for (long long u = from; u <= to; ++u) {
        if (XMajor)
            put(int(major), int(minor), at);
        else
            put(int(minor), int(major), at);
        major += dir;
        at += majorStep;
        r += rise;
        if constexpr (Rising) {
            const bool move = r >= den;
            r = move ? r - den : r;
            minor += move;
            at += move ? minorStep : 0;
        } else {
            const bool move = r < 0;
            r = move ? r + den : r;
            minor -= move;
            at -= move ? minorStep : 0;
        }
    }
}

// The steps of the one-pixel segment between the pixels a and b, both
// included, that lie within [minX, maxX) x [minY, maxY): one pixel per step
// along the longer axis, the other coordinate rounded half up from a's. The
// clipping is exact: what falls inside is what the whole segment would give
// there.
struct Steps {
    bool any = false;
    bool xMajor = true;
    int dir = 1;                // along the major axis
    long long from = 0, to = 0; // the steps inside
    long long start = 0, minorStart = 0, len = 0, den = 1, rise = 0;

    // The minor coordinate at step u, and the pixel's x and y.
    long long minorAt(long long u) const { return len ? minorStart + floorDiv(rise * u + len, den) : minorStart; }
    long long xAt(long long u) const { return xMajor ? start + dir * u : minorAt(u); }
    long long yAt(long long u) const { return xMajor ? minorAt(u) : start + dir * u; }
};

inline Steps stepsWithin(long long ax, long long ay, long long bx, long long by, long long minX, long long minY,
                         long long maxX, long long maxY)
{
    Steps w;
    const long long dx = bx - ax, dy = by - ay;
    w.xMajor = std::llabs(dx) >= std::llabs(dy);
    w.len = w.xMajor ? std::llabs(dx) : std::llabs(dy);
    w.start = w.xMajor ? ax : ay;
    w.minorStart = w.xMajor ? ay : ax;
    if (w.len == 0) {
        w.any = ax >= minX && ax < maxX && ay >= minY && ay < maxY;
        return w;
    }
    const int dir = (w.xMajor ? dx : dy) > 0 ? 1 : -1;
    w.dir = dir;
    const long long start = w.start, minorStart = w.minorStart, len = w.len;
    const bool xMajor = w.xMajor;
    const long long low = xMajor ? minX : minY, high = xMajor ? maxX : maxY;
    const long long minorLow = xMajor ? minY : minX, minorHigh = xMajor ? maxY : maxX;
    // The steps u (0..len) whose major coordinate start + dir * u is inside.
    long long from, to;
    if (dir > 0) {
        from = std::max(0LL, low - start);
        to = std::min(len, high - 1 - start);
    } else {
        from = std::max(0LL, start - (high - 1));
        to = std::min(len, start - low);
    }
    if (from > to)
        return w;
    // minor = minorStart + floor((rise * u + len) / den), with rise twice
    // the minor difference and den twice len, monotonic in u. The steps
    // whose minor coordinate is inside narrow the range further.
    const long long den = 2 * len, rise = 2 * (xMajor ? dy : dx);
    w.den = den;
    w.rise = rise;
    const long long lowK = minorLow - minorStart, highK = minorHigh - minorStart;
    if (rise == 0) {
        if (lowK > 0 || highK <= 0)
            return w;
    } else if (rise > 0) {
        // minor >= minorLow from ceil((lowK * den - len) / rise) on, and
        // < minorHigh up to ceil((highK * den - len) / rise) - 1.
        from = std::max(from, ceilDiv(lowK * den - len, rise));
        to = std::min(to, ceilDiv(highK * den - len, rise) - 1);
    } else {
        // Falling: minor < minorHigh from floor((highK * den - len) / rise) + 1
        // on, and >= minorLow up to floor((lowK * den - len) / rise).
        from = std::max(from, floorDiv(len - highK * den, -rise) + 1);
        to = std::min(to, floorDiv(len - lowK * den, -rise));
    }
    w.from = from;
    w.to = to;
    w.any = from <= to;
    return w;
}

// Calls put(x, y, at) for each pixel, at = y * stride + x, of the one-pixel
// segment between the pixels a and b that lies within [minX, maxX) x
// [minY, maxY), as stepsWithin() finds them.
template <typename Put>
void forEachPixel(long long ax, long long ay, long long bx, long long by, qsizetype stride, int minX, int minY,
                  int maxX, int maxY, const Put &put)
{
    const Steps w = stepsWithin(ax, ay, bx, by, minX, minY, maxX, maxY);
    if (!w.any)
        return;
    if (w.len == 0) {
        put(int(ax), int(ay), qsizetype(ay * stride + ax));
        return;
    }
    const long long from = w.from, to = w.to, den = w.den, rise = w.rise, len = w.len;
    const int dir = w.dir;
    const bool xMajor = w.xMajor;
    // Kept as quotient and remainder: each step moves the remainder by at
    // most one denominator, and the minor coordinate by at most one.
    const long long num = rise * from + len;
    const long long q = floorDiv(num, den);
    const long long r = num - q * den, minor = w.minorStart + q, major = w.start + dir * from;
    if (xMajor && rise >= 0)
        walkSegment<true, true>(from, to, r, den, rise, major, dir, minor, stride, put);
    else if (xMajor)
        walkSegment<true, false>(from, to, r, den, rise, major, dir, minor, stride, put);
    else if (rise >= 0)
        walkSegment<false, true>(from, to, r, den, rise, major, dir, minor, stride, put);
    else
        walkSegment<false, false>(from, to, r, den, rise, major, dir, minor, stride, put);
}

// The rows of the one-pixel segment's pixels in columns x0..x1. Returns true
// on success; false when it has none there. Its pixels move one way along
// it, so the rows are those of the first and the last of them.
inline bool rowsInColumns(long long ax, long long ay, long long bx, long long by, long long x0, long long x1,
                          long long &top, long long &bottom)
{
    constexpr long long kAll = 4 * kFarthest;
    const Steps w = stepsWithin(ax, ay, bx, by, x0, -kAll, x1 + 1, kAll);
    if (!w.any)
        return false;
    const long long ya = w.yAt(w.from), yb = w.yAt(w.to);
    top = std::min(ya, yb);
    bottom = std::max(ya, yb);
    return true;
}

// The row of the one-pixel segment from a to b in column x, for a segment
// with no more rows than columns and x between a's column and b's.
inline long long rowAt(long long ax, long long ay, long long bx, long long by, long long x)
{
    const long long len = std::llabs(bx - ax);
    if (len == 0)
        return ay;
    return ay + floorDiv(2 * (by - ay) * std::llabs(x - ax) + len, 2 * len);
}

} // namespace PixelLine
