#pragma once
// Recovery copies in a folder of one running program's: for each slot whose
// design holds unsaved work, its design file ("3.qrw", which also opens by
// hand) holding every step, the deleted ones too, so that they can still be
// brought back; and beside it what the window knew that those bytes do not
// hold ("3.json": the file the design came from or was saved to; and its
// name, when the design file cannot hold that name). Everything goes through
// the folder held open: a link in it is never followed.
#include <QString>
#include <vector>
#include "core/design/DesignFile.h"
#include "core/files/FileFailure.h"

class PrivateFolder;

struct RecoveryCopy {
    int slot = -1;
    DesignData design;
    QString path; // the design's own file; empty when it has none, or none that may be used
    // The file the copy named that is not used, being no place a design can
    // be saved to (shown when the copy is offered).
    QString unusablePath;
};

// Writes the slot's copy, each file whole or not at all; the window's file
// only when it changed. A design whose name no design file can hold is kept
// with an empty name there and its name beside it. Returns true on success;
// otherwise why, when given, says why not.
bool writeRecoveryCopy(const PrivateFolder &folder, const RecoveryCopy &copy, FileFailure *why = nullptr);
// Removes the slot's copy. Returns true on success: it is gone.
bool removeRecoveryCopy(const PrivateFolder &folder, int slot);
// The copies that can be read, by slot; the others are left out. A copy's
// file is used only when it is an absolute path to a plain file, or to no
// file yet in a folder that exists.
std::vector<RecoveryCopy> readRecoveryCopies(const PrivateFolder &folder);
// Removes what copies and their cut-short writes put in the folder, and
// nothing else. Returns true on success: none of them is left.
bool removeRecoveryFiles(const PrivateFolder &folder);
