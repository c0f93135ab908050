#pragma once
// The tools the toolbox draws with, by tool number (TOOLNO): the hackle's,
// the body's and the tail's, and any registered since.
#include "ui/elements/ElementTool.h"

// The tool of a tool number, which is its element's kind; null for a tool
// that draws nothing (the wing).
const ElementTool *toolOf(int16_t toolNumber);
// Adds a tool, whose element is in the element table
// (core/elements/ElementTable.h), before the first drag. Returns true on
// success; false, adding nothing, when its number is taken.
bool registerTool(const ElementTool &tool);
