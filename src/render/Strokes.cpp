#include <algorithm>
#include <cmath>
#include "render/Renderers.h"

void POLARLINE(Surface &canvas, float x, float y, int16_t length, float angle, double colour)
{
    const double radians = double(angle / 180.0f) * 3.14159265;
    const float x2 = float(double(x) + std::cos(radians) * double(length));
    const float y2 = float(double(y) - std::sin(radians) * double(length));
    canvas.Line(x, y, x2, y2, colour);
}

namespace {
// A stroke never draws more segments than this, whatever its span.
constexpr long kMaxSegments = 1L << 20;
} // namespace

void CURVELINE(Surface &canvas, float x1, float y1, float x2, float y2, int16_t step, double colour)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A vertical stroke has no parabola, and a step below 1 never advances.
    if (dx == 0 || step < 1 || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    const float k = float(double(dy) / (double(dx) * double(dx)));
    const int s = dx < 0 ? -step : step;
    const float last = dx - float(s);

    // Segments that cannot reach the canvas, pen included, are left out. The
    // stroke only moves on along x, and away from its start along y, so once
    // one lies beyond the canvas on the side it moves to, so do all the rest:
    // a stroke far longer than any board (from a foreign file) stops there.
    const double pad = 2.0 * 15.0 * std::max(1, canvas.drawWidth()) + 30.0;
    const double right = canvas.ScaleWidth() + pad, bottom = canvas.ScaleHeight() + pad;
    const double left = -pad, top = -pad;

    long done = 0;
    for (float f = 1; s > 0 ? f <= last : f >= last; f = f + float(s)) {
        const float back = f - float(s);
        const float xa = (x1 + f) - float(s);
        const float xb = x1 + f;
        const double ya = double(y1) + double(k) * (double(back) * double(back));
        const double yb = double(y1) + double(k) * (double(f) * double(f));
        const double lowY = std::min(ya, yb), highY = std::max(ya, yb);
        const double lowX = std::min(xa, xb), highX = std::max(xa, xb);
        if ((s > 0 && lowX > right) || (s < 0 && highX < left) || (k > 0 && lowY > bottom)
            || (k < 0 && highY < top) || (k == 0 && (lowY > bottom || highY < top)))
            break;
        if (highX >= left && lowX <= right && highY >= top && lowY <= bottom)
            canvas.Line(xa, ya, xb, yb, colour);
        if (++done >= kMaxSegments)
            break;
    }
}
