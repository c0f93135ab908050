#pragma once
// A step record's words as the element renderers take them: the reading half
// of the step-record codec (the windows write records from their tools).
#include "core/elements/Elements.h"
#include "core/steps/StepTable.h"

// Which word holds what, for each kind of step: the rectangle of a hackle or
// body in V1..V4 (left, top, right, bottom as the renderer left them), a
// tail's origin in V1, V2 and its spreads and length in V3..V5; the colour in
// RED, GREEN, BLUE; the parameters in P1, P2. Single-precision parameters are
// stored rounded, halves to even.
HackleStep hackleOf(const STEPREC &step);
BodyStep bodyOf(const STEPREC &step);
TailStep tailOf(const STEPREC &step);
