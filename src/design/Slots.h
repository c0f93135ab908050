#pragma once
// Design slots: opening a design in the lowest free slot, and appending the
// current element as a step of the current design.
bool NEWDESIGN();
void ADDSTEP();

// A slot's count is a 16-bit word: a slot holding MAXSTEPS steps takes no more.
bool slotIsFull(int slot);
// When the slot is full, beeps and says so, and returns true; the caller then
// draws and records nothing.
bool refuseFullSlot(int slot);

// Design window events that work on the slots.
void designActivated(int slot);     // the window of the slot became active
void designClosing(int slot);       // the window of the slot is closing
// Switches row index + 1 of the current design between live and deleted;
// true when there is no such step.
bool toggleStep(int index);
