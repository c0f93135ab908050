#pragma once
// The shared board geometry of a 4500 x 3000 twip board, as painting one
// leaves it: grid unit 150, shank line at y 1500, shank stretch 1350..3300.
#include "ui/state/SharedState.h"
#include "core/design/Board.h"
#include "core/surface/NullSurface.h"

inline void setBoardGeometry()
{
    TWIPSPERPIXEL = 15;
    NullSurface board(4500, 3000);
    setCurrentBoard(paintBoard(board, kWhiteBoard));
}

inline void setDrag(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { setDragRect(DragRect{x1, y1, x2, y2}); }
