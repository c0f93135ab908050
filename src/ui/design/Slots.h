#pragma once
#include <QString>

// Opening a design in the lowest free slot, in that slot's design window.
// Returns true when no window was opened.
bool NEWDESIGN();
// Whether NEWDESIGN would find a free slot, and what it says when it finds none.
bool freeSlotLeft();
QString noFreeSlotText();
