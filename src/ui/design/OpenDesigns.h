#pragma once
// The design windows that show a file: opening a file that is open already
// brings its window to the front instead of opening it twice.
#include <QString>

class FOOK;

// The open design window whose file is the one at the path (the same file
// under any name, through links too), or null.
FOOK *designWindowOf(const QString &path);
// Makes that window the active one, the main window in front; false when
// the file is open in no window.
bool bringDesignToFront(const QString &path);
