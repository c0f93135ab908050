#pragma once
// A folder's lock file as each system opens and locks it, for
// LockedFolder.cpp: flock in LockedFolder_posix.cpp, LockFileEx in
// LockedFolder_windows.cpp. Either way the system lets the lock go however
// its program ends.
#include "core/files/PrivateFolder.h"
#include "core/files/SystemHandle.h"

namespace lockfile {
// Opens the file of that name in the folder, made when create is set and it
// is missing; read-only where the disk allows no more. A link, or anything
// but a plain file, is no lock file. Never handed on to programs started.
// kNoHandle when it cannot be opened, with the error number in error.
SystemHandle open(const PrivateFolder &folder, const QString &name, bool create, int *error);
// Takes the lock now or not at all: false when another holds it (held is
// then set), or when the lock cannot be told.
bool lockNow(SystemHandle lock, bool *held = nullptr);
// Closes the file, which lets its lock go.
void close(SystemHandle lock);
// A short wait, a hundredth of a second.
void pause();
} // namespace lockfile
