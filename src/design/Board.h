#pragma once
#include <cstdint>
class FOOK;
// Paints a design window's board: background, grid and hook (PALETTE16 numbers).
void DRAWBOARD(FOOK *window, int16_t hook, int16_t grid, int16_t background);
// Rebuilds the window's step list and draws every live step of CURDESIGN.
void REDRAWSTEPS(FOOK *window);
