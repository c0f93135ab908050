#pragma once
// The shared board geometry of a 4500 x 3000 twip board, as painting one
// leaves it: grid unit 150, shank line at y 1500, shank stretch 1350..3300.
#include "app/SharedState.h"

inline void setBoardGeometry()
{
    TWIPSPERPIXEL = 15;
    CANVASSIZE[0] = 4500;
    CANVASSIZE[1] = 3000;
    GRIDUNIT = 150;
    SHANKX = 10;
    SHANKY = 10;
    BENDY = 13;
    SHANKLEN = 12;
}

inline void setDrag(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    DRAGX1 = x1;
    DRAGY1 = y1;
    DRAGX2 = x2;
    DRAGY2 = y2;
}
