// AtomicFile.h on Windows: the temporary file written, flushed to the disk
// and moved over the old one with write-through, so that the move itself is
// on the disk before the save is done.
#include "core/files/AtomicFile.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <windows.h>

#include "core/files/FileFailure_windows.h"
#include "core/files/PrivateFolder.h"

namespace {
HANDLE asHandle(SystemHandle h) { return reinterpret_cast<HANDLE>(h); }

std::wstring wide(const QByteArray &utf8) { return nativePath(QString::fromUtf8(utf8)); }

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(slash);
}

// The file a link points at is the one replaced, so the link stays a link.
QByteArray resolvedTarget(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const DWORD attributes = GetFileAttributesW(nativePath(absolute).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return absolute.toUtf8();
    const HANDLE h = CreateFileW(nativePath(absolute).c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return absolute.toUtf8();
    wchar_t buffer[32768];
    const DWORD n = GetFinalPathNameByHandleW(h, buffer, DWORD(std::size(buffer)), FILE_NAME_NORMALIZED);
    CloseHandle(h);
    if (n == 0 || n >= std::size(buffer))
        return absolute.toUtf8();
    QString resolved = QString::fromWCharArray(buffer, int(n));
    if (resolved.startsWith(QLatin1String("\\\\?\\UNC\\")))
        resolved = QLatin1String("\\\\") + resolved.mid(8);
    else if (resolved.startsWith(QLatin1String("\\\\?\\")))
        resolved = resolved.mid(4);
    return QDir::fromNativeSeparators(resolved).toUtf8();
}

// The temporary files that exist now, for a stop by Ctrl+C or the console's
// closing to remove. A file is made, moved and removed under the lock, so
// that what the list holds is always what is on the disk.
std::mutex g_temporariesLock;
std::set<std::wstring> &temporaries()
{
    static std::set<std::wstring> names;
    return names;
}
} // namespace

AtomicFile::AtomicFile(const QString &path) : target_(resolvedTarget(path)), folder_(kNoHandle) {}

AtomicFile::AtomicFile(const PrivateFolder &folder, const QString &name)
    : target_(folder.pathOf(name).toUtf8()), folder_(folder.handle()), inFolder_(true)
{
    // A name that leads out of the folder is no name in it.
    if (!folder.isOpen() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name == QLatin1String("..") || name == QLatin1String("."))
        target_.clear();
}

void AtomicFile::removeTemporary()
{
    if (handle_ != kNoHandle) {
        CloseHandle(asHandle(handle_));
        handle_ = kNoHandle;
    }
    if (!temporary_.isEmpty()) {
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        const std::wstring name = wide(temporary_);
        DeleteFileW(name.c_str());
        temporaries().erase(name);
        temporary_.clear();
    }
}

bool AtomicFile::begin()
{
    failure_ = FileFailure();
    if (target_.isEmpty())
        return fail(EINVAL);
    bool pipe = false;
    if (namesADevice(wide(target_), &pipe)) {
        failure_ = notPlainFile(pipe ? S_IFIFO : S_IFCHR, true);
        return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA old;
    existed_ = GetFileAttributesExW(wide(target_).c_str(), GetFileExInfoStandard, &old);
    if (existed_) {
        // Moving over a folder would fail; over a link in a private folder
        // it would do what no save there should.
        if (old.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            failure_ = notPlainFile(S_IFDIR, true);
            return false;
        }
        if ((old.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
            || (inFolder_ && (old.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
            failure_ = notPlainFile(0, true);
            return false;
        }
        // A read-only file stays read-only, although the folder would let a
        // move replace it.
        if (old.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            return fail(EACCES, ERROR_ACCESS_DENIED);
    }
    if (const int e = injectedFault(FileStep::Create))
        return fail(e);

    const QByteArray prefix = folderOf(target_) + '/';
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const QByteArray name = temporaryName(prefix);
        const std::lock_guard<std::mutex> lock(g_temporariesLock);
        // Nobody else opens it meanwhile: it is nobody's business until the move.
        const HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<SystemHandle>(h);
            temporary_ = name;
            if (!inFolder_)
                temporaries().insert(wide(name));
            break;
        }
        error = GetLastError();
    }
    if (handle_ == kNoHandle)
        return fail(errnoFromSystemCode(error), error);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (failure_ || handle_ == kNoHandle)
        return -1;
    qint64 done = 0;
    while (done < length) {
        if (const int e = injectedFault(FileStep::Write)) {
            fail(e);
            return -1;
        }
        const DWORD chunk = DWORD(std::min<qint64>(length - done, 1 << 30));
        DWORD n = 0;
        if (!WriteFile(asHandle(handle_), data + done, chunk, &n, nullptr)) {
            const DWORD e = GetLastError();
            fail(errnoFromSystemCode(e), e);
            return -1;
        }
        if (n == 0) {
            fail(EIO);
            return -1;
        }
        done += n;
    }
    return done;
}

bool AtomicFile::finish()
{
    if (failure_)
        return fail(failure_.error, failure_.systemCode);
    if (handle_ == kNoHandle)
        return fail(EBADF);
    if (const int e = injectedFault(FileStep::Sync))
        return fail(e);
    if (synced_ && !FlushFileBuffers(asHandle(handle_))) {
        const DWORD e = GetLastError();
        return fail(errnoFromSystemCode(e), e);
    }
    const HANDLE h = asHandle(handle_);
    handle_ = kNoHandle;
    const int injected = injectedFault(FileStep::Close);
    if (!CloseHandle(h) || injected) {
        const DWORD e = injected ? 0 : GetLastError();
        return fail(injected ? injected : errnoFromSystemCode(e), e);
    }
    if (const int e = injectedFault(FileStep::Rename))
        return fail(e);
    DWORD moved = 0;
    // What holds the old file open for a moment (a virus scanner, an
    // indexer, a program reading it) refuses the move; it is tried again
    // for half a second before the refusal is told.
    for (int tries = 50; tries > 0; --tries) {
        {
            const std::lock_guard<std::mutex> lock(g_temporariesLock);
            const std::wstring from = wide(temporary_);
            moved = MoveFileExW(from.c_str(), wide(target_).c_str(),
                                MOVEFILE_REPLACE_EXISTING | (synced_ ? MOVEFILE_WRITE_THROUGH : 0))
                        ? 0
                        : GetLastError();
            if (moved == 0)
                temporaries().erase(from);
        }
        if (moved != ERROR_ACCESS_DENIED && moved != ERROR_SHARING_VIOLATION)
            break;
        Sleep(10);
    }
    // A file another program holds open refuses the move as if it were the
    // user's permission; opening it for removal tells which it is.
    if (moved == ERROR_ACCESS_DENIED) {
        const HANDLE probe = CreateFileW(wide(target_).c_str(), DELETE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            moved = ERROR_SHARING_VIOLATION;
    }
    if (moved != 0)
        return fail(errnoFromSystemCode(moved), moved);
    temporary_.clear();
    return true;
}

// Windows has no file-size signal: a write past a limit fails like any other.
void ignoreFileSizeSignal() {}

namespace {
// Runs on a thread of its own that the system starts for the console's
// event; returning FALSE lets the system end the program as it would have.
BOOL WINAPI removeTemporariesOnStop(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // Held to the end: no file is made or moved after this.
        g_temporariesLock.lock();
        for (const std::wstring &name : temporaries())
            DeleteFileW(name.c_str());
        return FALSE;
    default:
        return FALSE;
    }
}
} // namespace

void removeTemporariesWhenStopped() { SetConsoleCtrlHandler(removeTemporariesOnStop, TRUE); }
