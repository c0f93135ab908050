#pragma once
// The dragged rectangle as the hackle and the body take it: corners in
// order, the right edge one twip further, and confined to the hook's shank.

// Where the shank lies on the board, in twips, from the hook geometry.
struct ShankStretch {
    double line;  // y of the shank line
    double left;  // one grid unit into the bend
    double right; // the eye end
};
ShankStretch currentShank();

// DRAGX1, DRAGY1 become the left and top edges, DRAGX2, DRAGY2 the right and
// bottom ones, and the right edge moves one twip to the right. At the top of
// the 16-bit range the edge stays at 32767: there is no twip beyond it.
void orderDragRect();
// The rectangle reaches the shank line, give or take 2 twips.
bool reachesShank(const ShankStretch &shank);
// Holds DRAGX1 and DRAGX2 to the shank stretch, limits rounded.
void clampToShank(const ShankStretch &shank);
