#pragma once
// Recovery copies in a folder of one running program's: for each slot whose
// design holds unsaved work, the bytes saving it would write ("3.qrw", a
// design file that also opens by hand), and beside them what the window knew
// that those bytes do not hold ("3.json": the file the design came from or
// was saved to; and its name, when the design file cannot hold that name).
#include <QString>
#include <vector>
#include "design/DesignFile.h"
#include "platform/FileFailure.h"

struct RecoveryCopy {
    int slot = -1;
    DesignData design;
    QString path; // the design's own file; empty when it has none
};

// Writes the slot's copy, each file whole or not at all; the window's file
// only when it changed. A design whose name no design file can hold is kept
// with an empty name there and its name beside it.
FileFailure writeRecoveryCopy(const QString &folder, const RecoveryCopy &copy);
// Removes the slot's copy; true when it could not be removed.
bool removeRecoveryCopy(const QString &folder, int slot);
// The copies that can be read, by slot; the others are left out.
std::vector<RecoveryCopy> readRecoveryCopies(const QString &folder);
