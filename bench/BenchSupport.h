#pragma once
// Helpers shared by the benchmarks: the figures a recording surface was asked
// for, replayed or painted straight, and designs built the way the program
// records them. The surfaces and lists are the tests' own.
#include <QImage>
#include <vector>

#include "core/steps/StepTable.h"
#include "core/surface/Surface.h"
#include "support/RecordingSurface.h"

// One drawing call with the surface state it was made in.
struct Figure {
    enum Kind { Line, Box, Circle, Arc, Back } kind;
    double a[7];
    int mode, width, style, fillStyle;
    double fillColour;
};

// The figures a recording surface was asked for from its call `from` on,
// each with the settings it was drawn with.
std::vector<Figure> figuresOf(const RecordingSurface &recorded, std::size_t from = 0);

// Replays figures through any surface (state included).
void replay(const std::vector<Figure> &figures, Surface &s);
// The same figures drawn straight with one QPainter on an image of the
// board's size, as the image surface would draw them: the raster limit.
void paintStraight(const std::vector<Figure> &figures, QImage &image);

// Steps as the program records them on the standard 4500 x 3000 board:
// hackles and bodies on the shank, tails at its bend end, in turn.
std::vector<STEPREC> mixedSteps(int n);
// A hackle across the whole shank at fibre spacing 1.
STEPREC wholeShankHackle();
// The shared tool parameters, colour and units at their start-up values.
void startValues();
// Puts the steps into slot 0 as the current design.
void loadDesign(const std::vector<STEPREC> &steps);
// A fresh step table (its growth is part of the cost), then n hackles on the
// shank recorded in slot 0 by ADDSTEP, as the drag's release records them.
void recordHackles(int n);


// The process's resident memory (VmRSS) or its peak since the last reset
// (VmHWM), in KiB, from /proc/self/status; 0 where that cannot be read.
long statusKiB(const char *key);
// Lets the peak start again from what is resident now.
void resetPeak();
