#pragma once
// Steps put into a design slot of the program-wide step table.
#include <vector>
#include "core/steps/StepTable.h"

// Appends the steps to a slot of STEPTABLE by the growth rule.
void putSteps(int slot, const std::vector<STEPREC> &steps);
