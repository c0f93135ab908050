#pragma once
// Where each live step of a design lies on its board, and how much it draws,
// so that a picture of the design can point at one step without touching its
// colours, and know what drawing it costs.
#include <QRectF>
#include <vector>
#include "core/design/DesignFile.h"

struct StepExtent {
    QRectF box;       // round its figures, in the board's twips, held to the board; empty when none shows
    long figures = 0; // the drawing calls its renderer makes
};

struct DesignExtents {
    std::vector<StepExtent> steps; // each live step in order
    long boardFigures = 0;         // the background, grid and hook
};

DesignExtents designExtents(const DesignData &design);
