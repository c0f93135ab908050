#include "render/TailFibres.h"

#include "render/CurveStroke.h"

namespace {
// Both points fall on the same device pixel row of the surface (their
// columns being known to agree).
bool sameRow(const Surface &canvas, double x, double ya, double yb)
{
    long long px, pa, pb;
    return canvas.pixelOf(x, ya, px, pa) && canvas.pixelOf(x, yb, px, pb) && pa == pb;
}
} // namespace

RepeatedFibres::RepeatedFibres(const Surface &canvas, const TailFibres &fibres) : canvas_(canvas), fibres_(fibres)
{
    long long probeX, probeY;
    active_ = fibres.drawn() && fibres.count > 2 && canvas.pixelOf(fibres.x, fibres.y, probeX, probeY);
    if (!active_ || !fibres.curved())
        return;
    const CurveStroke first(canvas, fibres.x, fibres.y, fibres.endX, fibres.endY(0), fibres.step);
    long done = 0;
    for (float f = CurveStroke::first(); first.drawable() && first.within(f); f = first.next(f)) {
        if (first.acrossCanvas(first.segment(f)))
            across_.push_back(f);
        if (++done >= CurveStroke::kMaxSegments)
            break;
    }
}

bool RepeatedFibres::samePixels(int i, int j) const
{
    const TailFibres &t = fibres_;
    if (!t.curved())
        return sameRow(canvas_, t.endX, t.endY(i), t.endY(j));
    const CurveStroke a(canvas_, t.x, t.y, t.endX, t.endY(i), t.step);
    const CurveStroke b(canvas_, t.x, t.y, t.endX, t.endY(j), t.step);
    if (!a.drawable() || !b.drawable())
        return false;
    for (const float f : across_) {
        const CurveSegment ga = a.segment(f), gb = b.segment(f);
        // Off the canvas on the same side, both paint nothing, and so does
        // every fibre between.
        const int side = a.sideOfCanvas(ga);
        if (side != 0 && side == b.sideOfCanvas(gb))
            continue;
        if (!sameRow(canvas_, ga.xa, ga.ya, gb.ya) || !sameRow(canvas_, ga.xb, ga.yb, gb.yb))
            return false;
    }
    return true;
}

int RepeatedFibres::lastOfRun(int i) const
{
    if (!active_)
        return i;
    // When fibre j paints what i does, so does every fibre between: the run
    // is found by doubling, then halving.
    const int n = fibres_.count;
    int good = i, bad = n;
    for (int step = 1; i + step < n; step *= 2) {
        if (!samePixels(i, i + step)) {
            bad = i + step;
            break;
        }
        good = i + step;
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (samePixels(i, mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}
