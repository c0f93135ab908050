#pragma once
// The dragged rectangle as the hackle and the body take it: corners in
// order, the right edge one twip further, and confined to the hook's shank.
#include "core/elements/Elements.h"

// Where the shank lies on the board, in twips.
struct ShankStretch {
    double line;  // y of the shank line
    double left;  // one grid unit into the bend
    double right; // the eye end
};
ShankStretch shankOf(const BoardGeometry &geometry);

// x1, y1 become the left and top edges, x2, y2 the right and bottom ones,
// and the right edge moves one twip to the right. At the top of the 16-bit
// range the edge stays at 32767: there is no twip beyond it.
DragRect orderedRect(DragRect r);
// The rectangle reaches the shank line, give or take 2 twips.
bool reachesShank(const DragRect &r, const ShankStretch &shank);
// x1 and x2 held to the shank stretch, limits rounded.
DragRect clampedToShank(DragRect r, const ShankStretch &shank);
