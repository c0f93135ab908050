/*
 * Carries Windows error codes into the errno-based failures the rest of the files use, and
 * prepares paths for the wide calls. A code is mapped to an error number that picks the reason,
 * while the code itself stays in the failure, so that detail can later fetch the system's own text
 * for it.
 */
#include "core/files/FileFailure.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <windows.h>

#include "core/files/FileFailure_windows.h"

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L // winerror.h of newer SDKs
#endif

std::wstring nativePath(const QString &path)
{
    // MAX_PATH is 260, so paths up to 247 characters pass unchanged and an absolute one of 248
    // gets the prefix. Network paths and ones already prefixed begin with two backslashes and are
    // left alone.
    const QString native = QDir::toNativeSeparators(path);
    // Below the limit every call takes the path as it is, relative ones too.
    if (native.size() < MAX_PATH - 12 || native.startsWith(QLatin1String("\\\\")) || !QDir::isAbsolutePath(path))
        return native.toStdWString();
    // Windows does not resolve "." or ".." behind this prefix, so the path is cleaned first:
    // C:/a/../b becomes C:\b.
    return (QLatin1String("\\\\?\\") + QDir::toNativeSeparators(QDir::cleanPath(path))).toStdWString();
}

bool namesADevice(const std::wstring &path, bool *pipe)
{
    std::wstring full(32768, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
    // When the buffer is too small the call returns the size it needs, so a result that large is
    // no path either.
    if (n == 0 || n >= full.size())
        return false;
    full.resize(n);
    const bool device = full.rfind(L"\\\\.\\", 0) == 0;
    if (pipe)
        *pipe = device && full.size() > 9 && _wcsnicmp(full.c_str() + 4, L"pipe\\", 5) == 0;
    return device;
}

int errnoFromSystemCode(quint32 code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return EIO;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        // The caller still has the code: failureFromSystemCode stores it even when no error number
        // fits.
        return 0;
    }
}

FileFailure failureFromSystemCode(quint32 code, bool writing)
{
    FileFailure f = failureFromErrno(errnoFromSystemCode(code), writing);
    f.systemCode = code;
    return f;
}

// To be called straight after the call that failed, since a further system call may replace the
// code.
FileFailure lastSystemFailure(bool writing) { return failureFromSystemCode(GetLastError(), writing); }

QString FileFailure::detail() const
{
    if (systemCode != 0) {
        // In the user's own language, as Windows words it.
        wchar_t *text = nullptr;
        // The system allocates the buffer and writes its address into text, hence the cast.
        // Inserts are ignored because no arguments are passed for placeholders in a message.
        const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                           | FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, systemCode, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
        // Copied before the buffer is freed, and trimmed because system messages end in a line
        // break.
        const QString said = n ? QString::fromWCharArray(text, int(n)).trimmed() : QString();
        LocalFree(text);
        return said.isEmpty() ? QStringLiteral("Windows error %1").arg(systemCode) : said;
    }
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// Who may do what is the folders' access lists, which name no single folder
// as the cause: a permission refused is told as it is.
FileFailure failureAt(const QString &, int error, bool writing) { return failureFromErrno(error, writing); }

bool nothingAt(const QString &path)
{
    if (GetFileAttributesW(nativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD e = GetLastError();
    // Any other code, such as access denied, leaves open whether something is there, so the answer
    // is false.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}
