#pragma once
#include <cstdint>
#include "render/Surface.h"
// Paints a board: background, grid and hook, in PALETTE16 numbers. Measures
// the board into CANVASSIZE and GRIDUNIT, sets the hook geometry and disarms
// any drag.
void DRAWBOARD(Surface &board, int16_t hook, int16_t grid, int16_t background);
// Rebuilds the step list and draws every live step of slot CURDESIGN.
void REDRAWSTEPS(DesignCanvas window);
