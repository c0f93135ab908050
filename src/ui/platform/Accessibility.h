#pragma once
// What a screen reader sees of the program's own widgets: the list box as a
// list of its items with their selection, the picture boxes drawn on as
// canvases, and the forms without the hidden controls they keep their data
// in. Installed once, before any window shows.
class QWidget;

void installAccessibility();
// The form's hidden controls (a design window's file path and slot) are left
// out of what a screen reader sees of it.
void leaveHiddenControlsOut(QWidget *form);
