#pragma once
// The stroke primitives the element renderers and the dialogs' previews draw
// with, on any surface, in its current mode and width.
#include <cstdint>
#include "core/surface/Surface.h"

// A straight segment from (x, y), length twips long, at angle degrees
// (counter-clockwise from growing x).
void POLARLINE(Surface &canvas, float x, float y, int16_t length, float angle, double colour);
// A parabolic stroke from (x1, y1) towards (x2, y2) in segments step twips
// long along x.
void CURVELINE(Surface &canvas, float x1, float y1, float x2, float y2, int16_t step, double colour);
