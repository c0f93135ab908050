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
// A stroke never draws more segments than this, whatever its span: enough
// for any stroke that fits a board many times over.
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

    // Once a segment lies wholly beyond the canvas by more than the canvas's
    // own width (at least 1000 pixels), every later one does too, since x
    // only moves on: such a stroke stops there instead of drawing on unseen.
    const double width = canvas.ScaleWidth();
    const double margin = std::max(width, 15000.0);
    const double farRight = width + margin, farLeft = -margin;

    long drawn = 0;
    for (float f = 1; s > 0 ? f <= last : f >= last; f = f + float(s)) {
        const float back = f - float(s);
        const float xa = (x1 + f) - float(s);
        const float xb = x1 + f;
        if (s > 0 ? xa > farRight : xa < farLeft)
            break;
        const double ya = double(y1) + double(k) * (double(back) * double(back));
        const double yb = double(y1) + double(k) * (double(f) * double(f));
        canvas.Line(xa, ya, xb, yb, colour);
        if (++drawn >= kMaxSegments)
            break;
    }
}
