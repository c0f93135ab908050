#include <algorithm>
#include <cmath>
#include "core/elements/CurveStroke.h"
#include "core/elements/Strokes.h"

void POLARLINE(Surface &canvas, float x, float y, int16_t length, float angle, double colour)
{
    // Deliberately this pi, times a single-precision quotient: the segments
    // end where they always have.
    const double radians = double(angle / 180.0f) * 3.14159265;
    const float x2 = float(double(x) + std::cos(radians) * double(length));
    const float y2 = float(double(y) - std::sin(radians) * double(length));
    canvas.Line(x, y, x2, y2, colour);
}

CurveStroke::CurveStroke(const Surface &canvas, float x1, float y1, float x2, float y2, int16_t step) : x1_(x1), y1_(y1)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A vertical stroke has no parabola, and a step below 1 never advances.
    if (dx == 0 || step < 1 || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    ok_ = true;
    k_ = bendOf(x1, y1, x2, y2);
    s_ = dx < 0 ? -step : step;
    last_ = dx - float(s_);
    // Segments that cannot reach the canvas, pen included, are left out.
    const double pad = 2.0 * 15.0 * std::max(1, canvas.drawWidth()) + 30.0;
    right_ = canvas.ScaleWidth() + pad;
    bottom_ = canvas.ScaleHeight() + pad;
    left_ = -pad;
    top_ = -pad;
}

float CurveStroke::bendOf(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // Deliberately kept in single precision, as it always has been.
    return float(double(dy) / (double(dx) * double(dx)));
}

CurveSegment CurveStroke::segment(float f, float bend) const
{
    const float back = f - float(s_);
    CurveSegment g;
    g.xa = (x1_ + f) - float(s_);
    g.xb = x1_ + f;
    g.ya = double(y1_) + double(bend) * (double(back) * double(back));
    g.yb = double(y1_) + double(bend) * (double(f) * double(f));
    return g;
}

bool CurveStroke::acrossCanvas(const CurveSegment &g) const
{
    return std::max(g.xa, g.xb) >= left_ && std::min(g.xa, g.xb) <= right_;
}

bool CurveStroke::touchesCanvas(const CurveSegment &g) const
{
    return acrossCanvas(g) && std::max(g.ya, g.yb) >= top_ && std::min(g.ya, g.yb) <= bottom_;
}

bool CurveStroke::beyondAlongX(const CurveSegment &g) const
{
    const double lowX = std::min(g.xa, g.xb), highX = std::max(g.xa, g.xb);
    return (s_ > 0 && lowX > right_) || (s_ < 0 && highX < left_);
}

bool CurveStroke::beyondCanvas(const CurveSegment &g) const
{
    // The stroke only moves on along x, and away from its start along y.
    const double lowY = std::min(g.ya, g.yb), highY = std::max(g.ya, g.yb);
    return beyondAlongX(g) || (k_ > 0 && lowY > bottom_) || (k_ < 0 && highY < top_)
           || (k_ == 0 && (lowY > bottom_ || highY < top_));
}

int CurveStroke::sideOfCanvas(const CurveSegment &g) const
{
    if (std::max(g.ya, g.yb) < top_)
        return -1;
    return std::min(g.ya, g.yb) > bottom_ ? 1 : 0;
}

void CURVELINE(Surface &canvas, float x1, float y1, float x2, float y2, int16_t step, double colour)
{
    const CurveStroke stroke(canvas, x1, y1, x2, y2, step);
    if (!stroke.drawable())
        return;
    // A stroke far longer than any board (from a foreign file) stops once it
    // has left the canvas for good.
    long done = 0;
    for (float f = CurveStroke::first(); stroke.within(f); f = stroke.next(f)) {
        const CurveSegment g = stroke.segment(f);
        if (stroke.beyondCanvas(g))
            break;
        if (stroke.touchesCanvas(g))
            canvas.Line(g.xa, g.ya, g.xb, g.yb, colour);
        if (++done >= CurveStroke::kMaxSegments)
            break;
    }
}
