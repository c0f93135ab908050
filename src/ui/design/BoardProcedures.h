#pragma once
// The board's procedures as the design window calls them: core/design/Board.h
// adapted to the program-wide variables.
#include "core/design/Board.h"

// DRAWBOARD paints the board in the palette's colours (kWhiteBoard,
// kBlackBoard), keeps its measurements in CANVASSIZE, GRIDUNIT and the hook
// geometry, and disarms any drag.
void DRAWBOARD(Surface &board, const BoardPalette &palette);
// Rebuilds the step list and draws every live step of slot CURDESIGN.
void REDRAWSTEPS(DesignCanvas window);
