#include "core/elements/TailFibres.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/elements/CurveStroke.h"
#include "core/surface/FirstHolding.h"

namespace {
// The unit roundoff of single precision, in which the fibres' ends are worked out.
const double kRoundoff = std::ldexp(1.0, -24);

// How far at most one fibre's end ordinate lies from the next one's: the
// spacing, and what rounding each end to single precision can add to it.
double endStep(const TailFibres &t)
{
    const double spacing = std::fabs(double(t.spacing));
    const double reach = std::fabs(double(t.top)) + spacing * double(std::max<int>(t.count, 1));
    return (spacing + 4 * kRoundoff * reach) * (1 + 1e-9);
}

// The fibres by their ends from the top one down, whichever way the spread
// runs: a bundle's ordinates must never decrease.
class FibreOrder {
public:
    explicit FibreOrder(const TailFibres &t) : t_(t), reversed_(t.spacing < 0) {}
    float endY(int i) const { return t_.endY(reversed_ ? t_.count - 1 - i : i); }

private:
    const TailFibres &t_;
    bool reversed_;
};

class StraightFibres : public SegmentBundle {
public:
    explicit StraightFibres(const TailFibres &t) : t_(t), order_(t) {}
    void ends(int i, double &ya, double &yb) const override
    {
        ya = double(t_.y);
        yb = double(order_.endY(i));
    }
    void largestSteps(double &ya, double &yb) const override
    {
        ya = 0;
        yb = endStep(t_);
    }

private:
    const TailFibres &t_;
    FibreOrder order_;
};

// Segment f of every curved fibre: they share its abscissae, and its
// ordinates grow with the fibre's bend, which grows with its end ordinate.
class CurvedSegments : public SegmentBundle {
public:
    CurvedSegments(const TailFibres &t, const CurveStroke &shape) : t_(t), order_(t), shape_(shape)
    {
        // How far at most one fibre's bend lies from the next one's: the end
        // ordinates' step, and the rounding of the rise and of the bend.
        const int last = std::max(t.count - 1, 0);
        const double rise = std::max(std::fabs(double(t.endY(0)) - t.y), std::fabs(double(t.endY(last)) - t.y));
        const double bend = std::max(std::fabs(double(CurveStroke::bendOf(t.x, t.y, t.endX, t.endY(0)))),
                                     std::fabs(double(CurveStroke::bendOf(t.x, t.y, t.endX, t.endY(last)))));
        const double run = double(t.endX - t.x);
        const double riseStep = endStep(t) + 4 * kRoundoff * (rise + endStep(t));
        bendStep_ = (riseStep / (run * run) + 4 * kRoundoff * bend) * (1 + 1e-9);
        bend_ = bend;
    }
    void at(float f) { f_ = f; }
    void largestSteps(double &ya, double &yb) const override
    {
        const float back = f_ - shape_.next(0.0f); // as the segment's own
        const double squares[2] = {double(back) * double(back), double(f_) * double(f_)};
        double *steps[2] = {&ya, &yb};
        for (int e = 0; e < 2; ++e) // and the last bits of the double-precision ordinate
            *steps[e] = bendStep_ * squares[e] * (1 + 1e-9) + 1e-12 * (std::fabs(double(t_.y)) + bend_ * squares[e]);
    }
    CurveSegment segment(int i) const
    {
        return shape_.segment(f_, CurveStroke::bendOf(t_.x, t_.y, t_.endX, order_.endY(i)));
    }
    void ends(int i, double &ya, double &yb) const override
    {
        const CurveSegment g = segment(i);
        ya = g.ya;
        yb = g.yb;
    }

private:
    const TailFibres &t_;
    FibreOrder order_;
    const CurveStroke &shape_;
    float f_ = 0;
    double bendStep_ = 0, bend_ = 0;
};

void drawCurved(Surface &canvas, const TailFibres &t, double colour)
{
    const int last = t.count - 1;
    // Every fibre's stroke shares its start, its end abscissa and its step,
    // so its segments' abscissae and where it stops along x.
    const CurveStroke shape(canvas, t.x, t.y, t.endX, t.endY(0), t.step);
    if (!shape.drawable())
        return;
    CurvedSegments segments(t, shape);
    long done = 0;
    for (float f = CurveStroke::first(); shape.within(f); f = shape.next(f)) {
        segments.at(f);
        const CurveSegment along = segments.segment(0);
        if (shape.beyondAlongX(along))
            break;
        if (shape.acrossCanvas(along)) {
            // The fibres whose segment reaches the canvas's height draw it;
            // a fibre that stopped before it, beyond the canvas, has none
            // that would. Ordinates grow with the fibre: the segment lies
            // above the canvas for the first fibres, then over it, then
            // below it.
            const auto side = [&](int i) { return shape.sideOfCanvas(segments.segment(i)); };
            int first = 0, end = last;
            if (side(first) != 0 || side(end) != 0) {
                first = firstHolding(0, last, [&](int i) { return side(i) >= 0; });
                end = firstHolding(first, last, [&](int i) { return side(i) > 0; }) - 1;
            }
            if (first <= end)
                canvas.LineBundle(along.xa, along.xb, segments, first, end, colour);
        }
        if (++done >= CurveStroke::kMaxSegments)
            break;
    }
}
} // namespace

void drawFibresTogether(Surface &canvas, const TailFibres &fibres, double colour)
{
    if (!fibres.drawn() || fibres.count < 1)
        return;
    if (!fibres.curved()) {
        const StraightFibres bundle(fibres);
        canvas.LineBundle(double(fibres.x), double(fibres.endX), bundle, 0, fibres.count - 1, colour);
        return;
    }
    drawCurved(canvas, fibres, colour);
}

double segmentsOneByOne(const Surface &canvas, const TailFibres &fibres)
{
    if (!fibres.drawn() || fibres.count < 1)
        return 0;
    const double count = double(fibres.count);
    if (!fibres.curved())
        return count;
    if (fibres.step < 1)
        return 0;
    // A stroke stops along x where its span ends or where it has left the
    // canvas, pen and all, for good.
    const double pad = 2.0 * 15.0 * std::max(1, canvas.drawWidth()) + 30.0;
    const double x = double(fibres.x), span = std::fabs(double(fibres.endX) - x);
    const double reach = fibres.endX >= fibres.x ? canvas.ScaleWidth() + pad - x : x + pad;
    const double along = std::min(span, std::max(0.0, reach)) / double(fibres.step) + 1;
    return count * std::min(along, double(CurveStroke::kMaxSegments));
}

bool TailBundles::sameShape(const FibreBundles &other) const
{
    const auto *o = dynamic_cast<const TailBundles *>(&other);
    if (!o)
        return false;
    const TailFibres &a = fibres_, &b = o->fibres_;
    // Bit for bit: the same numbers give the same ends, and so the same pixels.
    const auto same = [](float u, float v) { return std::memcmp(&u, &v, sizeof u) == 0; };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.endX, b.endX) && same(a.top, b.top)
           && same(a.spacing, b.spacing) && a.step == b.step && a.style == b.style && a.count == b.count;
}

std::size_t TailBundles::shape() const
{
    const auto bits = [](float v) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return std::size_t(u);
    };
    std::size_t h = 0;
    for (const std::size_t v : {bits(fibres_.x), bits(fibres_.y), bits(fibres_.endX), bits(fibres_.top),
                                bits(fibres_.spacing), std::size_t(uint16_t(fibres_.step)),
                                std::size_t(uint16_t(fibres_.style)), std::size_t(uint16_t(fibres_.count))})
        h = h * 1000003u ^ v;
    return h;
}
