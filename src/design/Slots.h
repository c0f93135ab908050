#pragma once
// Opening a design in the lowest free slot, in that slot's design window.
// Returns true when no window was opened.
bool NEWDESIGN();
