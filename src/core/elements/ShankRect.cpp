/*
 * Finds the shank's stretch in twips and fits dragged rectangles to it, relying on corners already
 * put in order.
 */
#include "core/elements/ShankRect.h"

#include <cstdint>
#include <utility>
#include "core/base/Numeric.h"

ShankStretch shankOf(const BoardGeometry &g)
{
    return ShankStretch{g.shankY * g.gridUnit, (g.shankX - 1) * g.gridUnit, (g.shankX + g.shankLen) * g.gridUnit};
}

DragRect orderedRect(DragRect r)
{
    if (r.x2 < r.x1)
        std::swap(r.x1, r.x2);
    if (r.y2 < r.y1)
        std::swap(r.y1, r.y2);
    // At 32767 the sum would not fit back into 16 bits.
    if (r.x2 < INT16_MAX)
        r.x2 = int16_t(r.x2 + 1);
    return r;
}

bool reachesShank(const DragRect &r, const ShankStretch &shank)
{
    return double(r.y1) <= shank.line + 2 && double(r.y2) >= shank.line - 2;
}

DragRect clampedToShank(DragRect r, const ShankStretch &shank)
{
    // A rectangle wholly left of the shank comes back reversed: with left at 100, 10..50 becomes
    // 100..50.
    if (shank.left > r.x1)
        r.x1 = roundToInt16(shank.left);
    if (r.x2 > shank.right)
        r.x2 = roundToInt16(shank.right);
    return r;
}
