#pragma once
// The design the file menu's commands work on: the active child window, when
// it is a design window.
#include <QString>
#include "core/design/DesignFile.h"

class FOOK;

FOOK *activeDesign();
// The active design window; without one, says so in a critical box with the
// command's own text and title and gives null.
FOOK *activeDesignOrRefuse(const QString &text, const QString &title);

// The design a window shows: its name box, background option and the rows of
// its slot.
DesignData windowDesign(const FOOK &window);
