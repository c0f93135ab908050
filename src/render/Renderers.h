#pragma once
// The stroke primitives and the element renderers. They draw through the
// drawing surface and return the failure flag: true when nothing was done.
#include <cstdint>
#include "render/Surface.h"

// A straight segment from (x, y), length twips long, at angle degrees
// (counter-clockwise from growing x).
void POLARLINE(Surface &canvas, float x, float y, int16_t length, float angle, double colour);
// A parabolic stroke from (x1, y1) towards (x2, y2) in segments step twips
// long along x.
void CURVELINE(Surface &canvas, float x1, float y1, float x2, float y2, int16_t step, double colour);

// The hackle and body of the current drag rectangle (DRAGX1..DRAGY2) on a
// design window's board, listed in its step list.
bool DRAWHACKLE(DesignCanvas window);
bool DRAWBODY(DesignCanvas window);
// A tail from the origin (x, y), clamped in place to the last measured board;
// listed when the canvas belongs to a design window (list not null).
bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour);
