#pragma once
class QMdiArea;
class QMdiSubWindow;
// Lines the icons of the minimised child windows up along the bottom of the
// client area, left to right in the order the windows were made, starting a
// new row above when a row is full. Other windows do not move.
void arrangeIcons(QMdiArea *area);

// Cascades the child windows that are not minimised: from the bottom of the
// stack up, the active window last, each one caption lower and further right
// than the one before, and raises them in that order so every caption shows.
// The places wrap as new windows' places do. Icons stay where they are.
void cascadeChildWindows(QMdiArea *area);

// Puts a child window where a new one goes by default: each one caption
// lower and further right than the one placed before it, back at the top
// left corner once the offset would pass a third of the client area's height.
void placeNewChildWindow(QMdiSubWindow *sub);

// Makes the child window the active one, back from its icon if it is one.
void activateChildWindow(QMdiSubWindow *sub);
