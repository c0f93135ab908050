#pragma once
// The sample designs that the stored reference pictures show and that both
// builds' renderers must draw alike: every kind of step, hackles, bodies and
// tails at their edge cases, and a design file from elsewhere.
#include <vector>

#include "core/design/DesignFile.h"

struct Sample {
    const char *name;
    DesignData design;
    bool calls; // the drawing calls are few enough to keep as text
};

std::vector<Sample> samples();
