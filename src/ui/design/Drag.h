#pragma once
#include "core/surface/Surface.h"
// The drag on a design window's board: an inverted outline follows the
// pointer; the release draws the current tool's element and records it. A
// press within half a second after a progress window closed begins nothing.
// button: 1 left, 2 right, 4 middle; x, y in twips of the board.
void boardMouseDown(DesignCanvas window, int button, int shift, double x, double y);
void boardMouseMove(DesignCanvas window, int button, int shift, double x, double y);
void boardMouseUp(DesignCanvas window, int button, int shift, double x, double y);
// How long after a progress window closes a press on a board is taken as one
// meant for the window's button, in milliseconds: half a second.
void setQuietAfterProgress(int milliseconds);
// A drag belongs to the board where it began. When that board's window stops
// being the active one, or a modal window opens, before the release, the
// outline is erased and the release that may follow draws nothing.
void boardDragLost(DesignCanvas window);
// Painting or redrawing any board leaves no drag armed (DRAWBOARD,
// REDRAWSTEPS): one armed is dropped as a lost one is, its outline erased
// on the board where it began (which may be another, as when Ctrl+N opens a
// design during the drag).
void dropDrag();
