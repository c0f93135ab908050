#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class CommonDialog;
class FOOK;
struct DesignData;

// Design files and the file menu's commands.

// Opens a design in the lowest free slot, in that slot's design window (a
// slot's window is made on the slot's first use and kept). Returns the
// failure flag: true when nothing was done (no window was opened).
bool NEWDESIGN();
// follow is handed each design window made from now on (the recovery copies
// follow them so).
void followNewDesignWindows(std::function<void(FOOK &)> follow);

// Writes the current design's name, background and live steps to a file.
// BACKCOLOR is the white option's state: -1 selected, 0 not. A refusal or a
// failed write is shown in a critical box under the given title, with the
// reason; the old file then stays as it was. nameBytes, when set, are
// written in place of FOOKNAME's encoding. Returns true on success; otherwise
// nothing was written.
bool FILESAVE(const QString &SAVEFILENAME, const QString &FOOKNAME, int16_t BACKCOLOR,
              const QString &failureTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存"),
              const std::optional<QByteArray> &nameBytes = std::nullopt);
// Opens a new design window and fills it from a file; a file that cannot be
// read is reported with the reason. Returns the failure flag: true when
// nothing was done (no window was opened and filled).
bool FILELOAD(const QString &LOADFILENAME);
// Opens a new design window and fills it with the design: its name, steps
// and background, and the file it belongs to (none when the path is empty).
// Null when no window could be opened.
FOOK *openDesignWindow(const DesignData &design, const QString &path);
void OPEN_W_Click();
// What the open command does with the path its dialog returns: a missing or
// unreadable file is reported and nothing opens. Returns true on success: a
// design window was opened.
bool openDesignFile(const QString &path);
// Opens the file's design as a new design that belongs to no file, as a
// template or a copy opens: saving it asks for a name, so the file is never
// written over. Returns true on success: a design window was opened.
bool openDesignCopy(const QString &path);
// A file of the recent files' menu, opened as the open command opens it; one
// that is no longer there leaves the list.
void openRecentFile(const QString &path);
// Each file in turn, in a new design window of its own, as the open command
// opens it; one that fails does not stop the others.
void openDesignFiles(const QStringList &paths);
// The files the program is started with or handed by a later start, opened
// as openDesignFiles opens them, except that a file already open has its
// window brought to the front instead of opening twice, and the first file
// takes the place of the untouched 無題:0 window start-up opened.
void openGivenFiles(const QStringList &paths);
// The two save commands on the active design. Each returns true on success:
// the design was saved. Saving a design that has no file yet saves it under
// a new name.
bool OVERSAVE_W_Click();
bool NAMESAVE_W_Click();

// The main window's file dialog, shared by the open and save commands.
CommonDialog &CommonDialog1();
