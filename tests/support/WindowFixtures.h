#pragma once
// What tests do to the program's windows as a user does: menu items, a
// design window's step list, a drag on its board.
#include <QStringList>
#include "support/SlotSteps.h"

class QAction;
// A menu item of the main window by its caption, as the user chooses it.
QAction *menuItem(const QString &caption);

class FOOK;
// What a design window's step list shows, item by item, and how many items.
QStringList stepListItems(const FOOK *window);
int stepListCount(const FOOK *window);
// The row of the list's current item (-1 for none), selected or not.
int stepListCurrentRow(const FOOK *window);
// The step list's item double-clicked, as the user does, to the button's
// last release, and the redraw that follows it done.
void doubleClickStep(FOOK *window, int row);
// Waits until the redraws asked for are done (false when they never are).
bool waitForRedraws();
// A hackle dragged on the window's board with the mouse, as the user draws
// one (the hackle being the current tool).
void dragHackle(FOOK *window);
