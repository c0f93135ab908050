#pragma once
// Design slots: opening a design in the lowest free slot, and appending the
// current element as a step of the current design.
bool NEWDESIGN();
void ADDSTEP();
