#pragma once
// Why a file could not be read or written, in words for the user: a reason
// in Japanese from the system's error number, with the system's own text as
// a detail line beneath it.
#include <QString>
#include <QtGlobal>
#include <functional>

enum class FileFault {
    None,
    NoSpace, // the disk or the user's quota is full
    NoPermission,
    ReadOnlyDisk,
    NameTooLong,
    NotFound,       // writing: the folder is missing; reading: the file or its folder
    TooLarge,       // beyond the file-size limit (ulimit -f)
    DiskError,      // the device reported an input/output error
    NotPlainFile,   // a folder, pipe, device or socket stands at the path
    FolderLocked,   // a folder on the way may not be searched
    FolderReadOnly, // writing: the file's folder may not be written in
    InUse,          // another program holds the file (Windows lets no file it has open be replaced)
    Other,
};

struct FileFailure {
    FileFault fault = FileFault::None;
    int error = 0;       // the error number (errno), 0 when there is none
    quint32 systemCode = 0; // Windows: GetLastError()'s code, whose text is the detail
    bool writing = true; // the reasons for a missing folder or permission differ
    unsigned mode = 0;   // NotPlainFile: what stands there, as st_mode tells it
    QString folder;      // FolderLocked, FolderReadOnly: the folder it concerns

    explicit operator bool() const { return fault != FileFault::None; }
    // One line that says why, in Japanese.
    QString reason() const;
    // The system's text ("No space left on device"), empty without an error.
    QString detail() const;
    // The reason, and under it the detail when there is one.
    QString lines() const;
};

FileFailure failureFromErrno(int error, bool writing);
// The same for an error met at the path: a permission refused is put down to
// the folder on the way that may not be searched, or, writing, to the file's
// folder that may not be written in, when one of them is the cause.
FileFailure failureAt(const QString &path, int error, bool writing);
FileFailure notPlainFile(unsigned mode, bool writing);
// What stands at a path of that mode (st_mode), in words: "ﾌｫﾙﾀﾞです"...
QString notPlainFileText(unsigned mode);

// Nothing stands at the path: it, or a folder on the way, is missing. False
// when something is there, or when the system cannot tell (a folder on the
// way that may not be searched): reading it then says why.
bool nothingAt(const QString &path);

// The steps at which a test may make reading or writing fail.
enum class FileStep { Open, Read, Create, Write, Sync, Close, Rename };
// Returns the error number the step fails with, or 0 to let it run. Tests
// only; none is set in the program.
using FileFaultHook = std::function<int(FileStep)>;
void setFileFaultHook(FileFaultHook hook);
// The error number the hook gives for the step (0 without a hook).
int injectedFault(FileStep step);
