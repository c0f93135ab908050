#pragma once
// Where each live step of a design lies on its board, so that a picture of
// the design can point at one step without touching its colours.
#include <QRectF>
#include <vector>
#include "design/DesignFile.h"

// For each live step in order, the box round the figures its renderer draws,
// in the board's twips and held to the board; empty for a step that draws
// nothing on it.
std::vector<QRectF> liveStepBounds(const DesignData &design);
