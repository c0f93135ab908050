/*
 * Unpacks a step record into the structs the renderers take, one function per kind; KIND is not
 * checked, so the caller must choose the right one.
 */
#include "core/steps/StepRecords.h"

namespace {
DragRect rectOf(const STEPREC &s) { return DragRect{s.V1, s.V2, s.V3, s.V4}; }
double colourOf(const STEPREC &s) { return rgbColour(s.RED, s.GREEN, s.BLUE); }
} // namespace

HackleStep hackleOf(const STEPREC &s) { return HackleStep{rectOf(s), float(s.P1), s.P2, colourOf(s)}; }

BodyStep bodyOf(const STEPREC &s) { return BodyStep{rectOf(s), s.P1, colourOf(s)}; }

TailStep tailOf(const STEPREC &s)
{
    return TailStep{float(s.V1), s.V2, s.P1, s.P2, float(s.V5), float(s.V3), float(s.V4), colourOf(s)};
}
