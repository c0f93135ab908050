// Lock files on Windows: a byte locked with LockFileEx, which the system
// lets go when the handle closes or its program ends, however it ends.
#include "core/files/LockFile.h"

#include <cerrno>
#include <windows.h>

#include "core/files/FileFailure_windows.h"

namespace lockfile {

SystemHandle open(const PrivateFolder &folder, const QString &name, bool create, int *error)
{
    const std::wstring path = nativePath(folder.pathOf(name));
    // Shared with anyone, removal included: the lock is the byte, not the file.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                           create ? OPEN_ALWAYS : OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT))
        h = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (error)
            *error = errnoFromSystemCode(GetLastError()) ? errnoFromSystemCode(GetLastError()) : EINVAL;
        return kNoHandle;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(h);
        if (error)
            *error = EINVAL;
        return kNoHandle;
    }
    return reinterpret_cast<SystemHandle>(h);
}

bool lockNow(SystemHandle lock, bool *held)
{
    OVERLAPPED at{};
    const bool taken = LockFileEx(reinterpret_cast<HANDLE>(lock), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                                  0, 1, 0, &at);
    if (held)
        *held = !taken && (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING);
    return taken;
}

void close(SystemHandle lock) { CloseHandle(reinterpret_cast<HANDLE>(lock)); }

void pause() { Sleep(10); }

} // namespace lockfile
