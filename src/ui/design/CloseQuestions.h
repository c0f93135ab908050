#pragma once
// The question before work is lost: closing a design window that holds
// changes, or ending the program with such windows open.
class FOOK;

// Asks whether to save the window's changes, if it has any. Returns true when
// the window may close: it holds no changes, the user let them go, or they
// were saved; false when the user cancelled or the save did not happen.
bool mayCloseDesign(FOOK &window);
// Asks the same of every changed design in turn, by slot. Returns true when
// the program may end: every design may close.
bool mayEndProgram();
