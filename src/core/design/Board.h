#pragma once
#include <cstdint>
#include "core/steps/StepTable.h"
#include "core/elements/Elements.h"
#include "core/surface/Surface.h"

// A board's colours as PALETTE16 numbers: its hook, its grid and its background.
struct BoardPalette {
    int16_t hook, grid, background;
};
// The two boards a design window offers: a black hook and a light grey grid
// on white, a light grey hook and a dark grey grid on black.
inline constexpr BoardPalette kWhiteBoard{0, 7, 15};
inline constexpr BoardPalette kBlackBoard{7, 8, 0};

// Paints a board: background, grid and hook, and returns the geometry it
// measured and set out. Without withGrid the grid is left out (a picture of
// the fly alone); the geometry is the same. Reads and writes no program-wide
// variable.
BoardGeometry paintBoard(Surface &board, const BoardPalette &palette, bool withGrid = true);

// What drawing a design's rows leaves behind: the rectangle of the last row
// of an element dragged out as one (a hackle or a body), as its renderer
// left it.
struct StepsDrawn {
    bool anyRect = false;
    DragRect lastRect;
};
// Draws each live row of steps[0..count) (rows firstRow.. of a slot) in
// order and, when there is a list, lists each row drawn or deleted, with its
// row, as REDRAWSTEPS does. Reads and writes no program-wide variable. Each
// live step drawn is a group numbered from firstLive.
StepsDrawn drawSteps(Surface &board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int count,
                     int firstRow = 1, int firstLive = 1);
// Lists those rows as drawSteps does, drawing nothing.
StepsDrawn listSteps(StepList &list, const BoardGeometry &geometry, const STEPREC *steps, int count, int firstRow);
