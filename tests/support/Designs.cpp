/*
 * Builds fixed step records of each kind and shape, with small helpers that bundle them into
 * designs and options for picture tests.
 */
#include "support/Designs.h"

#include "support/Steps.h"

STEPREC tail(int16_t style) { return stepRecord({2, 1500, 1500, 20, 20, 100, 230, 200, 0, style, 5}); }

// The extern declarations in the header give these constants external linkage; without that
// include, const would keep them private to this file.
const STEPREC kHackle = stepRecord({0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 20, 2});
const STEPREC kOval = stepRecord({1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0});
const STEPREC kFlatRight = stepRecord({1, 2000, 1400, 2599, 1650, 0, 200, 0, 0, 1, 0});
const STEPREC kFlatLeft = stepRecord({1, 2000, 1400, 2599, 1650, 0, 0, 0, 200, 2, 0});
const STEPREC kBox = stepRecord({1, 2400, 1420, 2899, 1580, 0, 200, 0, 200, 3, 0});
// Differs from kStrange in the first number alone, 11 against 7.
const STEPREC kDeleted = stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0});
const STEPREC kStrange = stepRecord({7, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0});

DesignData design(const QString &name, int16_t background, std::vector<STEPREC> steps)
{
    DesignData d;
    d.name = name;
    d.background = background;
    d.steps = std::move(steps);
    return d;
}

std::vector<STEPREC> everyKind()
{
    // Drawn steps follow both kDeleted and kStrange, so a picture that stopped at either would
    // lack the later ones.
    return {kBox, kHackle, kOval, kDeleted, kFlatRight, kFlatLeft, kStrange, tail(0), tail(1), tail(2), tail(3)};
}

PictureOptions pictureOptions(int scale, bool grid, bool crop, bool smooth)
{
    PictureOptions o;
    o.scale = scale;
    o.grid = grid;
    o.crop = crop;
    o.smooth = smooth;
    return o;
}
