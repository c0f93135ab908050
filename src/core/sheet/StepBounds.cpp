/*
 * Measures a design by rendering it onto a surface that keeps bounds and counts instead of a
 * picture. renderDesign announces each step's group before drawing it; CountingBounds notes the
 * step, adds each call to that step's count or to the outside one, and passes it on to
 * BoundsSurface for the bounds. designExtents then joins the two results by step number.
 */
#include "core/sheet/StepBounds.h"

#include <algorithm>

#include "core/design/DesignRender.h"
#include "core/elements/ElementTable.h"
#include "core/vector/BoundsSurface.h"

namespace {
// The measuring surface, counting too: the drawing calls inside each live
// step's group and outside them.
class CountingBounds : public BoundsSurface {
public:
    CountingBounds() : BoundsSurface(kBoardWidthTwips, kBoardHeightTwips) {}

    void Line(double x1, double y1, double x2, double y2, double colour) override
    {
        count();
        BoundsSurface::Line(x1, y1, x2, y2, colour);
    }
    void LineBox(double x1, double y1, double x2, double y2, double colour) override
    {
        count();
        BoundsSurface::LineBox(x1, y1, x2, y2, colour);
    }
    void Circle(double x, double y, double radius, double colour, double aspect) override
    {
        count();
        BoundsSurface::Circle(x, y, radius, colour, aspect);
    }
    void CircleArc(double x, double y, double radius, double colour, double start, double end, double aspect) override
    {
        count();
        BoundsSurface::CircleArc(x, y, radius, colour, start, end, aspect);
    }
    // A bundle is the drawing calls of its segments, as one by one.
    void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour) override
    {
        // Both ends are included: segments 3 to 7 add 5. An empty range, first above last, must
        // add nothing rather than a negative count.
        if (first <= last)
            (step_ > 0 ? figures[std::size_t(step_ - 1)] : outside) += last - first + 1;
        BoundsSurface::LineBundle(xa, xb, bundle, first, last, colour);
    }
    void setBackColor(double colour) override
    {
        count();
        BoundsSurface::setBackColor(colour);
    }
    void beginGroup(const FigureGroup &group) override
    {
        BoundsSurface::beginGroup(group);
        step_ = group.step;
        // Grown before the group's first call is counted, since count() indexes figures without a
        // check.
        if (step_ > 0 && std::size_t(step_) > figures.size())
            figures.resize(std::size_t(step_));
    }
    void endGroup() override
    {
        BoundsSurface::endGroup();
        // Back to outside, not to an enclosing group's step, so the counting relies on step groups
        // not being nested.
        step_ = 0;
    }

    std::vector<long> figures; // by live step, from 1
    long outside = 0;

private:
    void count() { ++(step_ > 0 ? figures[std::size_t(step_ - 1)] : outside); }

    int step_ = 0;
};
} // namespace

DesignExtents designExtents(const DesignData &design)
{
    CountingBounds bounds;
    renderDesign(bounds, design);
    DesignExtents extents;
    extents.boardFigures = bounds.outside;
    // Sized by the live steps rather than by the groups met, so a step without a group keeps its
    // place with an empty box and 0 figures.
    extents.steps.resize(std::size_t(
        std::count_if(design.steps.begin(), design.steps.end(), [](const STEPREC &s) { return isLiveKind(s.KIND); })));
    const QRectF board(0, 0, kBoardWidthTwips, kBoardHeightTwips);
    for (const BoundsSurface::Group &g : bounds.groups) {
        // Group steps run from 1, extents from 0; groups of no step, or numbered past the live
        // steps, are passed over.
        if (g.step <= 0 || std::size_t(g.step) > extents.steps.size())
            continue;
        StepExtent &e = extents.steps[std::size_t(g.step - 1)];
        // A box from x = -200 to 300 is cut to 0 to 300. Figures wholly off the board leave the
        // box empty but still count below, as they still cost drawing calls.
        if (g.bounds)
            e.box = g.bounds->intersected(board);
        e.figures = std::size_t(g.step) <= bounds.figures.size() ? bounds.figures[std::size_t(g.step - 1)] : 0;
    }
    return extents;
}
