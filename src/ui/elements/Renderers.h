#pragma once
// The element renderers as the windows call them: thin entries into the
// hackle, body and tail of core/elements. Each takes its inputs from the
// shared state, draws with its element, leaves in the shared state what the
// procedure leaves there (the hackle and the body their rectangle in the drag
// words, the tail its clamped origin in the caller's variables), and lists
// the element in the design window's step list. Each returns the failure
// flag: true when nothing was done.
#include <cstdint>
#include "core/surface/Surface.h"

// The hackle and body of the current drag rectangle (DRAGX1..DRAGY2) on a
// design window's board, listed in its step list.
bool DRAWHACKLE(DesignCanvas window);
bool DRAWBODY(DesignCanvas window);
// A tail from the origin (x, y), clamped in place to the last measured board;
// listed when the canvas belongs to a design window (list not null).
bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour);
