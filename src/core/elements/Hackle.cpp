#include <QString>
#include <QStringList>

#include "core/base/Numeric.h"
#include "core/elements/Element.h"
#include "core/elements/ShankRect.h"
#include "core/elements/Strokes.h"

ElementDrawn drawHackle(Surface &board, const BoardGeometry &geometry, const HackleStep &step)
{
    ElementDrawn out;
    DragRect &r = out.rect;
    r = orderedRect(step.rect);
    // Degrees of turn per twip along the shank, from the width as dragged,
    // deliberately in single precision like every fibre's angle.
    const int width = r.x2 - r.x1;
    if (width <= 0)
        return out; // both edges at the 16-bit limit: nothing to turn across
    const float rate = step.angle / (float(width) / 2.0f);

    const ShankStretch shank = shankOf(geometry);
    if (!reachesShank(r, shank))
        return out;
    r = clampedToShank(r, shank);
    const int span = r.x2 - r.x1;
    if (span <= 0)
        return out;

    // A spacing below one twip would never move along the shank.
    const double pitch = roundHalfEven(double(float(step.pitch) * geometry.twipsPerPixel));
    if (!(pitch >= 1))
        return out;
    const int w = pitch > span ? span + 1 : int(pitch);

    const float lineY = float(shank.line);
    const int16_t upper = roundToInt16(double(lineY - float(r.y1)));
    const int16_t lower = roundToInt16(double(float(r.y2) - lineY));
    for (int a = 0; a <= span; a += w) {
        const float turn = rate * float(a);
        const float x = float(r.x1 + a);
        POLARLINE(board, x, lineY, upper, 90.0f + (step.angle - turn), step.colour);
        POLARLINE(board, x, lineY, lower, 270.0f - (step.angle - turn), step.colour);
    }
    out.drew = true;
    return out;
}

namespace {
// A hackle's record: its rectangle in V1..V4, its angle in P1, its spacing in P2.
HackleStep hackleOf(const STEPREC &s)
{
    return HackleStep{DragRect{s.V1, s.V2, s.V3, s.V4}, float(s.P1), s.P2, rgbColour(s.RED, s.GREEN, s.BLUE)};
}

class Hackle final : public Element {
public:
    Hackle() : Element(StepKinds::Hackle, "hackle", "Haccle", "ハックル", Placement::Rectangle) {}

    QStringList recipeSettings(const STEPREC &step) const override
    {
        const HackleStep h = hackleOf(step);
        return {QString::fromUtf8("角度 %1 度").arg(double(h.angle)),
                QString::fromUtf8("間隔 ") + RecipeWords::pixels(h.pitch)};
    }
    ElementDrawn draw(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        return drawHackle(board, geometry, hackleOf(step));
    }
};
} // namespace

const Element &hackleElement()
{
    static const Hackle hackle;
    return hackle;
}
