#pragma once
// The edit menu's commands on the active design: taking changes back and
// doing them again, moving, switching and copying its steps. Each design
// window's history is in one group, whose active history is the active
// design window's.
#include <QString>

class FOOK;
class QUndoGroup;

QUndoGroup &designHistories();
// The window's history joins the group, and is the active one while the
// window is.
void followHistory(FOOK &window);
// The active child window changed: the group follows it.
void followActiveDesign();

void EDIT_UNDO_Click();
void EDIT_REDO_Click();
// Opens the selected step's settings in its element's dialog; OK changes
// that step alone, as one change.
void STEP_EDIT_Click();
// Moves the selected step one place earlier (-1) or later (+1).
void STEP_MOVE_Click(int by);
// Switches the selected step between live and deleted, as its double-click does.
void STEP_DELETE_Click();
// Copies the selected step or, with the board focused or none selected,
// every live step.
void COPY_Click();
// Appends the copied steps to the active design, as one change, up to a
// full design.
void PASTE_Click();

// The clipboard's type for steps: a design file's bytes.
QString stepsMimeType();
