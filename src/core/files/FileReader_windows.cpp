// FileReader.h on Windows: what stands at the path is looked at before it is
// opened, and every read names its offset, so that reading at an offset
// leaves the reading place alone.
#include "core/files/FileReader.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <windows.h>

#include "core/files/FileFailure_windows.h"
#include "core/files/PrivateFolder.h"

namespace {
HANDLE asHandle(SystemHandle h) { return reinterpret_cast<HANDLE>(h); }
} // namespace

FileReader::FileReader(const QString &path) { open(kNoHandle, path.toUtf8(), false); }

FileReader::FileReader(const PrivateFolder &folder, const QString &name)
{
    // The name must be a single entry of the folder: separators or ".." would lead elsewhere, and
    // a colon can name a drive or a stream within a file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name == QLatin1String("..") || !folder.isOpen()) {
        failure_ = failureFromErrno(EINVAL, false);
        return;
    }
    open(folder.handle(), folder.pathOf(name).toUtf8(), true);
}

void FileReader::open(SystemHandle, const QByteArray &utf8, bool noFollow)
{
    const std::wstring path = nativePath(QString::fromUtf8(utf8));
    // Opening a device or a pipe may already do something.
    bool pipe = false;
    if (namesADevice(path, &pipe)) {
        failure_ = notPlainFile(pipe ? S_IFIFO : S_IFCHR, false);
        return;
    }
    // A failure here is not reported: opening the file below meets it again and gives the code.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            failure_ = notPlainFile(S_IFDIR, false);
            return;
        }
        // Mode 0 carries no file type, as a reparse point need not be a folder, pipe or device.
        if (noFollow && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            failure_ = notPlainFile(0, false);
            return;
        }
    }
    if (const int e = injectedFault(FileStep::Open)) {
        failure_ = failureFromErrno(e, false);
        return;
    }
    // Sharing everything lets other programs go on writing, renaming or deleting the file while it
    // is read.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        failure_ = lastSystemFailure(false);
        return;
    }
    // Stored before the checks below, so that the destructor closes the handle when one of them
    // returns early.
    handle_ = reinterpret_cast<SystemHandle>(h);
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        failure_ = notPlainFile(type == FILE_TYPE_PIPE ? S_IFIFO : S_IFCHR, false);
        return;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) {
        failure_ = lastSystemFailure(false);
        return;
    }
    size_ = size.QuadPart;
}

FileReader::~FileReader()
{
    if (handle_ != kNoHandle)
        CloseHandle(asHandle(handle_));
}

qint64 FileReader::readPart(char *into, qint64 want, qint64 at)
{
    const qint64 from = at < 0 ? place_ : at;
    // The 64-bit offset is split in two: 4294967301 gives Offset 5 and OffsetHigh 1.
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(from) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(from) >> 32);
    DWORD n = 0;
    // The count is a DWORD, in which 4 GiB would wrap to 0 and look like the end of the file. With
    // at most 1 GiB a call, readSome loops for the rest.
    if (!ReadFile(asHandle(handle_), into, DWORD(std::min<qint64>(want, 1 << 30)), &n, &where)) {
        // A read that names its offset fails with this code at the end of the file, which is no
        // failure to the caller.
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        failure_ = lastSystemFailure(false);
        return -1;
    }
    // Only reading on moves the place; a read at a given offset leaves it, so the next read()
    // continues where the last one stopped.
    if (at < 0)
        place_ += n;
    return n;
}
