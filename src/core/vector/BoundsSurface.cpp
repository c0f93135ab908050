/*
 * Measures figures instead of painting them: each is reduced to a rectangle and joined into the
 * bounds of the open group, or into the ungrouped bounds when no group is open. The outlines come
 * from the TwipFigures helpers that the painting code uses, then coverStroked() widens them by
 * half a pen and cover() records them. Draw width, style and mode are read at that moment, so they
 * must be set before the figure is drawn.
 */
#include "core/vector/BoundsSurface.h"

#include <cmath>

#include "core/surface/TwipFigures.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;

QRectF spanned(double x1, double y1, double x2, double y2)
{
    // Ordering the corners keeps width and height from being negative, whichever way a segment
    // runs.
    return QRectF(QPointF(std::fmin(x1, x2), std::fmin(y1, y2)), QPointF(std::fmax(x1, x2), std::fmax(y1, y2)));
}

// Qt's own union drops a rectangle of no size, and a point or a straight
// line is one here.
QRectF joined(const QRectF &a, const QRectF &b)
{
    return spanned(std::fmin(a.left(), b.left()), std::fmin(a.top(), b.top()), std::fmax(a.right(), b.right()),
                   std::fmax(a.bottom(), b.bottom()));
}
} // namespace

void BoundsSurface::beginGroup(const FigureGroup &group)
{
    const auto text = [](const char *s) { return s ? std::string(s) : std::string(); };
    // The bounds stay unset until a figure is covered, which tells an empty group from one at the
    // origin.
    groups.push_back(Group{text(group.id), text(group.className), text(group.kind), group.step, std::nullopt});
    open_ = int(groups.size()) - 1;
}

void BoundsSurface::cover(const QRectF &box)
{
    // Tested here because every figure passes through, so inverted ones leave all bounds alone.
    if (drawMode_ == DrawModes::Invert)
        return;
    std::optional<QRectF> &into = open_ >= 0 ? groups[std::size_t(open_)].bounds : ungrouped;
    into = into ? joined(*into, box) : box;
}

void BoundsSurface::coverStroked(const QRectF &box)
{
    const double h = TwipFigures::penTwips(*this) / 2;
    cover(box.adjusted(-h, -h, h, h));
}

void BoundsSurface::Line(double x1, double y1, double x2, double y2, double)
{
    if (TwipFigures::allFinite({x1, y1, x2, y2}))
        coverStroked(spanned(x1, y1, x2, y2));
}

void BoundsSurface::LineBox(double x1, double y1, double x2, double y2, double)
{
    if (TwipFigures::allFinite({x1, y1, x2, y2}))
        coverStroked(TwipFigures::boxOutline(*this, spanned(x1, y1, x2, y2)));
}

void BoundsSurface::Circle(double x, double y, double radius, double, double aspect)
{
    double rx, ry;
    TwipFigures::radii(radius, aspect, rx, ry);
    if (TwipFigures::allFinite({x, y, rx, ry}))
        coverStroked(TwipFigures::ellipseOutline(*this, x, y, rx, ry));
}

void BoundsSurface::CircleArc(double x, double y, double radius, double, double start, double end, double aspect)
{
    TwipFigures::Arc arc;
    if (!TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    // The arc's ends, the outline's extremes it passes on its way, and the
    // centre when a radius line runs to it.
    QRectF box = spanned(arc.from.x(), arc.from.y(), arc.to.x(), arc.to.y());
    const double rx = arc.outline.width() / 2, ry = arc.outline.height() / 2;
    // It starts within the first turn and spans at most one: eight quarter
    // turns reach past its end.
    for (int quarter = 0; quarter < 8; ++quarter) {
        const double angle = quarter * kHalfPi;
        // An arc starting at 5 radians and spanning 2 ends at 7: of the quarter turns only the
        // fourth, at about 6.28, lies between, so the rightmost point joins the box.
        if (angle < arc.start || angle > arc.start + arc.span)
            continue;
        const QPointF p(x + rx * std::cos(angle), y - ry * std::sin(angle));
        box = joined(box, QRectF(p, p));
    }
    if (arc.lineStart || arc.lineEnd)
        box = joined(box, QRectF(arc.centre, arc.centre));
    coverStroked(box);
}

void BoundsSurface::LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double)
{
    if (first > last)
        return;
    double topA, topB, bottomA, bottomB;
    // Neither ordinate decreases along a bundle, so the first segment holds the least of each and
    // the last the greatest; the ones between need no look.
    bundle.ends(first, topA, topB);
    bundle.ends(last, bottomA, bottomB);
    if (TwipFigures::allFinite({xa, xb, topA, topB, bottomA, bottomB})) {
        coverStroked(spanned(xa, std::fmin(topA, topB), xb, std::fmax(bottomA, bottomB)));
        return;
    }
    // Reached when a coordinate at either end of the bundle is not finite; segments between may
    // still be, and Line() skips those that are not.
    for (int i = first; i <= last; ++i) { // each finite segment on its own
        double ya, yb;
        bundle.ends(i, ya, yb);
        BoundsSurface::Line(xa, ya, xb, yb, 0);
    }
}
