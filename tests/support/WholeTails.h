#pragma once
// A design's board drawn as the outputs draw it, each heavy tail as only what
// no later tail covers, and as it was drawn before that: every tail whole.
#include <QImage>
#include "core/design/DesignFile.h"

// The board's image at the ratio.
QImage boardImage(const DesignData &design, double ratio, bool everyTailWhole);
// A painter's picture at the ratio, unsmoothed, taking heavy tails as the
// regions they cover at that ratio (as the PDF and the printed board do).
QImage painterPicture(const DesignData &design, double ratio, bool everyTailWhole);
