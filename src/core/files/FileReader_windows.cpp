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
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            failure_ = notPlainFile(S_IFDIR, false);
            return;
        }
        if (noFollow && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            failure_ = notPlainFile(0, false);
            return;
        }
    }
    if (const int e = injectedFault(FileStep::Open)) {
        failure_ = failureFromErrno(e, false);
        return;
    }
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        failure_ = lastSystemFailure(false);
        return;
    }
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

QByteArray FileReader::readSome(qint64 offset, qint64 length)
{
    QByteArray out;
    if (failure_ || length <= 0)
        return out;
    // Never more than the file held when it was opened: a length read from
    // the file itself may be anything.
    if (offset >= 0)
        length = std::min(length, std::max<qint64>(0, size_ - offset));
    out.resize(length);
    const qint64 from = offset < 0 ? place_ : offset;
    qint64 done = 0;
    while (done < length) {
        if (const int e = injectedFault(FileStep::Read)) {
            failure_ = failureFromErrno(e, false);
            break;
        }
        OVERLAPPED at{};
        at.Offset = DWORD(quint64(from + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(from + done) >> 32);
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<qint64>(length - done, 1 << 30));
        if (!ReadFile(asHandle(handle_), out.data() + done, chunk, &n, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            failure_ = lastSystemFailure(false);
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    if (offset < 0)
        place_ += done;
    return out;
}
