#include <QString>
#include <QStringList>
#include <algorithm>

#include "core/base/Numeric.h"
#include "core/elements/Element.h"
#include "core/elements/ShankRect.h"

namespace {
// Deliberately short of pi: the half-ovals' angles are -(3.1415926 * 0.5) and
// -(3.1415926 * 1.5), as they have always been drawn.
constexpr double kPi = 3.1415926;
} // namespace

ElementDrawn drawBody(Surface &board, const BoardGeometry &geometry, const BodyStep &step)
{
    ElementDrawn out;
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
        // Filled in its own colour, as the ovals are: the fill colour left by
        // an earlier body would make a box of another colour inside.
        board.setFillColor(colour);
        board.LineBox(r.x1, shank.line - h, r.x2, shank.line + h, colour);
        break;
    default:
        break;
    }
    out.drew = true;
    return out;
}

namespace {
// A body's record: its rectangle in V1..V4, its shape in P1.
BodyStep bodyOf(const STEPREC &s)
{
    return BodyStep{DragRect{s.V1, s.V2, s.V3, s.V4}, s.P1, rgbColour(s.RED, s.GREEN, s.BLUE)};
}

QString shapeName(int16_t shape)
{
    // The dialog shows pictures only; these say what each picture is.
    switch (shape) {
    case BodyShapes::Oval:
        return QString::fromUtf8("楕円");
    case BodyShapes::FlatRight:
        return QString::fromUtf8("楕円の左半分（右側が平ら）");
    case BodyShapes::FlatLeft:
        return QString::fromUtf8("楕円の右半分（左側が平ら）");
    case BodyShapes::Box:
        return QString::fromUtf8("長方形");
    default:
        return QString::fromUtf8("形状番号 %1（描かれません）").arg(shape);
    }
}

class Body final : public Element {
public:
    Body() : Element(StepKinds::Body, "body", "Body", "ボディー", Placement::Rectangle) {}

    QStringList recipeSettings(const STEPREC &step) const override
    {
        return {QString::fromUtf8("形状 ") + shapeName(bodyOf(step).shape)};
    }
    ElementDrawn draw(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        return drawBody(board, geometry, bodyOf(step));
    }
};
} // namespace

const Element &bodyElement()
{
    static const Body body;
    return body;
}
