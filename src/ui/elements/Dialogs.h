#pragma once
// The tools' settings dialogs, each loaded anew, centred over the main window
// and shown modally; they apply every change to the shared state at once.
void showHackleDialog();
void showBodyDialog();
void showTailDialog();
