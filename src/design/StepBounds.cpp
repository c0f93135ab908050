/*
 * Measures a design by rendering it onto a surface that paints nothing. While renderDesign runs,
 * beginGroup and endGroup tell which step the figures belong to, and each drawing call raises that
 * step's figure count and widens its box. What is drawn outside a step's group counts as the
 * board's and has no box. designExtents then fits the list to the live steps and cuts the boxes to
 * the board.
 */
#include "design/StepBounds.h"

#include <algorithm>
#include <cmath>

#include "design/DesignRender.h"
#include "platform/TwipFigures.h"

namespace {
constexpr double kPi = 3.141592653589793;

// A surface that draws nothing and keeps, for each live step's group, the box
// round what it was asked to draw, pen included.
class BoundsSurface : public Surface {
public:
    void Line(double x1, double y1, double x2, double y2, double) override
    {
        count();
        add(QPointF(x1, y1));
        add(QPointF(x2, y2));
    }
    void LineBox(double x1, double y1, double x2, double y2, double) override
    {
        count();
        add(QPointF(x1, y1));
        add(QPointF(x2, y2));
    }
    void Circle(double x, double y, double radius, double, double aspect) override
    {
        count();
        double rx, ry;
        TwipFigures::radii(radius, aspect, rx, ry);
        add(QPointF(x - rx, y - ry));
        add(QPointF(x + rx, y + ry));
    }
    void CircleArc(double x, double y, double radius, double, double start, double end, double aspect) override
    {
        count();
        TwipFigures::Arc arc;
        if (!TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
            return;
        add(arc.from);
        add(arc.to);
        if (arc.lineStart || arc.lineEnd)
            add(arc.centre);
        // The ellipse's extreme points that the arc passes.
        const double hx = arc.outer.width() / 2, hy = arc.outer.height() / 2;
        // Eight quarter turns cover two full circles, because an arc may run past 360 degrees: one
        // from 300 degrees spanning 120 passes 360 at quarter 4, which adds its rightmost point.
        // Angles grow anticlockwise while y grows downwards, hence the minus.
        for (int quarter = 0; quarter < 8; ++quarter) {
            const double t = quarter * kPi / 2;
            if (t > arc.start && t < arc.start + arc.span)
                add(QPointF(x + hx * std::cos(t), y - hy * std::sin(t)));
        }
    }
    void setBackColor(double colour) override
    {
        back_ = colour;
        count();
    }
    double backColor() const override { return back_; }
    double ScaleWidth() const override { return kBoardWidthTwips; }
    double ScaleHeight() const override { return kBoardHeightTwips; }
    void beginGroup(const FigureGroup &group) override
    {
        step_ = group.step;
        // Steps are numbered from 1, so step 3 needs three entries and uses index 2. The entry
        // must exist before count() or add() indexes it.
        if (step_ > 0 && std::size_t(step_) > out.steps.size())
            out.steps.resize(std::size_t(step_));
    }
    void endGroup() override { step_ = 0; }

    DesignExtents out;

private:
    void count()
    {
        if (step_ > 0)
            ++out.steps[std::size_t(step_ - 1)].figures;
        else
            ++out.boardFigures;
    }
    void add(const QPointF &p)
    {
        // Figures drawn in invert mode are counted but leave the box alone. A single point that is
        // not finite would spoil the whole union.
        if (step_ <= 0 || drawMode_ == DrawModes::Invert || !std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
        // Half the pen on every side: a pen of 30 twips turns a point into a square reaching 15
        // twips each way.
        const double pen = TwipFigures::penTwips(*this) / 2;
        const QRectF dot(p.x() - pen, p.y() - pen, 2 * pen, 2 * pen);
        QRectF &box = out.steps[std::size_t(step_ - 1)].box;
        box = box.isNull() ? dot : box.united(dot);
    }

    int step_ = 0;
    double back_ = 16777215.0;
};
} // namespace

DesignExtents designExtents(const DesignData &design)
{
    BoundsSurface bounds;
    renderDesign(bounds, design);
    DesignExtents extents = std::move(bounds.out);
    // Gives one entry to each live step, even to trailing ones whose group never began; those keep
    // an empty box.
    extents.steps.resize(std::size_t(std::count_if(design.steps.begin(), design.steps.end(),
                                                   [](const STEPREC &s) { return isLiveKind(s.KIND); })));
    const QRectF board(0, 0, kBoardWidthTwips, kBoardHeightTwips);
    for (StepExtent &e : extents.steps)
        e.box = e.box.intersected(board);
    return extents;
}
