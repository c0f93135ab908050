/*
 * Gives the element kinds their shared behaviour: a step is measured by drawing it on a surface
 * that keeps nothing, and a drag is tested, then turned into a step record.
 */
#include "core/elements/Element.h"

#include <cmath>

#include "core/surface/NullSurface.h"

ElementDrawn Element::measure(const BoardGeometry &geometry, const STEPREC &step) const
{
    NullSurface nowhere(geometry.canvasWidth, geometry.canvasHeight);
    return draw(nowhere, geometry, step);
}

void Element::outline(Surface &board, const BoardGeometry &, const STEPREC &step) const
{
    if (placement_ == Placement::Rectangle)
        board.LineBox(step.V1, step.V2, step.V3, step.V4, rgbColour(step.RED, step.GREEN, step.BLUE));
}

bool Element::placedBy(const DragRect &drag) const
{
    // One differing coordinate is enough: a flat drag from (5, 5) to (9, 5) still places a
    // rectangle.
    return placement_ == Placement::Point || drag.x1 != drag.x2 || drag.y1 != drag.y2;
}

STEPREC Element::placed(STEPREC step, const DragRect &drag) const
{
    step.KIND = kind_;
    if (placement_ == Placement::Rectangle) {
        step.V1 = drag.x1;
        step.V2 = drag.y1;
        step.V3 = drag.x2;
        step.V4 = drag.y2;
    } else {
        // V3 and V4 keep the settings' values here, which for a tail are its spreads.
        step.V1 = drag.x2;
        step.V2 = drag.y2;
    }
    return step;
}

QString RecipeWords::pixels(int value) { return QString::number(value) + QString::fromUtf8(" ピクセル"); }

QString RecipeWords::shankParts(int value)
{
    // Rounded to two decimals: 50 of 120 pixels gives 0.42.
    const double parts = std::round(value / kShankPixels * 100) / 100;
    return pixels(value) + QString::fromUtf8("（ｼｬﾝｸ長の %1 倍）").arg(QString::number(parts));
}
