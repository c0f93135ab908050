#pragma once
// The board's procedures as the design window calls them: core/design/Board.h
// adapted to the program-wide variables.
#include "core/design/Board.h"

// DRAWBOARD paints the board and
// keeps its measurements in CANVASSIZE, GRIDUNIT and the hook geometry, and
// disarms any drag.
void DRAWBOARD(Surface &board, int16_t hook, int16_t grid, int16_t background);
// Rebuilds the step list and draws every live step of slot CURDESIGN.
void REDRAWSTEPS(DesignCanvas window);
