/*
 * Fits the shared drag corners to the hook's shank; the functions change those globals in place,
 * so their order matters.
 */
#include "render/ShankRect.h"

#include <utility>
#include "app/Numeric.h"
#include "app/SharedState.h"

ShankStretch currentShank()
{
    // With SHANKX 10, SHANKLEN 20 and GRIDUNIT 100, the stretch runs from 900 to 3000.
    return ShankStretch{SHANKY * GRIDUNIT, (SHANKX - 1) * GRIDUNIT, (SHANKX + SHANKLEN) * GRIDUNIT};
}

void orderDragRect()
{
    if (DRAGX2 < DRAGX1)
        std::swap(DRAGX1, DRAGX2);
    if (DRAGY2 < DRAGY1)
        std::swap(DRAGY1, DRAGY2);
    // Every call widens the rectangle again, so call this once per drag.
    if (DRAGX2 < INT16_MAX)
        DRAGX2 = int16_t(DRAGX2 + 1);
}

bool reachesShank(const ShankStretch &shank)
{
    return double(DRAGY1) <= shank.line + 2 && double(DRAGY2) >= shank.line - 2;
}

void clampToShank(const ShankStretch &shank)
{
    if (shank.left > DRAGX1)
        DRAGX1 = roundToInt16(shank.left);
    if (DRAGX2 > shank.right)
        DRAGX2 = roundToInt16(shank.right);
}
