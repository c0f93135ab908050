#pragma once
// What the Windows parts of the files share: paths as the wide calls take
// them, and the system's error codes turned into failures.
#include <QString>
#include <string>
#include "core/files/FileFailure.h"

// The path with backslashes, for CreateFileW and the others; a long
// absolute one marked as such (\\?\), past the 260 characters of MAX_PATH.
std::wstring nativePath(const QString &path);
// A device's name (NUL, CON, COM1...) in any folder is the device, and a
// pipe's path is the pipe: the full path the system makes of it says so,
// before anything is opened. pipe tells which.
bool namesADevice(const std::wstring &path, bool *pipe = nullptr);
// The error number a Windows error code stands for, which the failures'
// words go by; 0 for a code that has none.
int errnoFromSystemCode(quint32 code);
// A failure from GetLastError()'s code, with the system's text as its detail.
FileFailure failureFromSystemCode(quint32 code, bool writing);
// The same for the code GetLastError() gives now.
FileFailure lastSystemFailure(bool writing);
