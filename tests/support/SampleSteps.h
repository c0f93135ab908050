#pragma once
// One step of each kind and shape as the drawing tools record them on the
// standard board, and designs made of steps, for tests that draw designs.
#include <QString>
#include <vector>
#include "design/DesignFile.h"

// A tail of the style from (1500, 1500): 5 fibres, 100 pixels, spreads 20.
STEPREC tail(int16_t style);
extern const STEPREC kHackle;    // across x 2900..3200, angle 20, spacing 2
extern const STEPREC kOval;      // green
extern const STEPREC kFlatRight; // red, flat side on the right
extern const STEPREC kFlatLeft;  // blue, flat side on the left
extern const STEPREC kBox;       // magenta rectangle
extern const STEPREC kDeleted;   // a deleted body
extern const STEPREC kStrange;   // a kind no tool records

DesignData design(const QString &name, int16_t background, std::vector<STEPREC> steps);
