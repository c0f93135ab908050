#pragma once
// The file a save dialog offers for a design window's design: beside the
// design's own file under its file's name, or, for a design never saved, in
// the user's documents folder under the design's name.
#include <QString>

class FOOK;

// ending: what follows the name, as "-sheet.pdf" or ".qrw".
QString suggestedFile(const FOOK &window, const QString &ending);
// The same beside the design's own file; for a design never saved, only the
// documents folder, its name left to the user (the save command's dialog).
QString suggestedFolderFile(const FOOK &window, const QString &ending);
// The design's name as a file name: what no file name may hold replaced.
QString fileNameOfDesign(const QString &designName);
