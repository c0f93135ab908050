#include <algorithm>
#include "core/base/Numeric.h"
#include "core/elements/Elements.h"
#include "core/elements/ShankRect.h"

namespace {
// Deliberately short of pi: the half-ovals' angles are -(3.1415926 * 0.5) and
// -(3.1415926 * 1.5), as they have always been drawn.
constexpr double kPi = 3.1415926;
} // namespace

ElementOutcome drawBody(Surface &board, const BoardGeometry &geometry, const BodyStep &step)
{
    ElementOutcome out;
    DragRect &r = out.rect;
    r = orderedRect(step.rect);
    const ShankStretch shank = shankOf(geometry);
    if (shank.left > r.x2 && shank.left > r.x1)
        return out;
    if (r.x2 > shank.right && r.x1 > shank.right)
        return out;
    if (!reachesShank(r, shank))
        return out;
    r = clampedToShank(r, shank);

    const int16_t h = roundToInt16(std::max(shank.line + 2 - double(r.y1), double(r.y2) - (shank.line - 2)));
    const int span = r.x2 - r.x1;
    const double colour = step.colour;
    // The ovals take their proportions from the span: with none there is no
    // figure to draw.
    if (step.shape >= BodyShapes::Oval && step.shape <= BodyShapes::FlatLeft && span <= 0)
        return out;

    switch (step.shape) {
    case BodyShapes::Oval: {
        const float half = float(span) / 2.0f;
        board.setFillColor(colour);
        board.Circle(float(r.x1) + half, shank.line, half, colour, float(h) / half);
        break;
    }
    case BodyShapes::FlatRight:
        board.setFillColor(colour);
        board.CircleArc(r.x2, shank.line, span, colour, -(kPi * 0.5), -(kPi * 1.5), float(h) / float(span));
        break;
    case BodyShapes::FlatLeft:
        board.setFillColor(colour);
        board.CircleArc(r.x1, shank.line, span, colour, -(kPi * 1.5), -(kPi * 0.5), float(h) / float(span));
        break;
    case BodyShapes::Box:
        board.LineBox(r.x1, shank.line - h, r.x2, shank.line + h, colour);
        break;
    default:
        break;
    }
    out.failed = false;
    return out;
}
