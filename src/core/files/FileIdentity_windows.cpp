/*
 * Identifies what a path leads to by opening it, links followed, and asking the handle for its
 * volume serial number and file index. Backup semantics are needed for folders to open too.
 */
#include "core/files/FileIdentity.h"

#include <windows.h>

#include "core/files/FileFailure_windows.h"

std::optional<std::pair<quint64, quint64>> fileIdentity(const QString &path)
{
    // Opened for no access at all, which nothing refuses: only to ask.
    const HANDLE h = CreateFileW(nativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known)
        return std::nullopt;
    // The index comes in two halves: high 1 and low 2 make 4294967298.
    return std::make_pair(quint64(info.dwVolumeSerialNumber),
                          (quint64(info.nFileIndexHigh) << 32) | quint64(info.nFileIndexLow));
}
