#pragma once
// Designs for the tests of pictures: one step of each kind and shape, as the
// drawing tools record them, and designs made of them.
#include <QString>
#include <vector>
#include "core/design/DesignFile.h"
#include "core/design/PictureOptions.h"

// A tail of the style from (1500, 1500), 100 px long, spread 20 px.
STEPREC tail(int16_t style);
extern const STEPREC kHackle, kOval, kFlatRight, kFlatLeft, kBox;
// A deleted body, and a kind no tool records: neither is drawn.
extern const STEPREC kDeleted, kStrange;

DesignData design(const QString &name, int16_t background, std::vector<STEPREC> steps);
// Every kind and shape, with a deleted and an unknown step among them.
std::vector<STEPREC> everyKind();

PictureOptions pictureOptions(int scale, bool grid = true, bool crop = false, bool smooth = false);
