#pragma once
// Reading a file that must be a plain file, with the reason when it cannot
// be read. A folder, pipe or device is refused at opening, without a read
// that could block or never end.
#include <QByteArray>
#include <QString>
#include "core/files/FileFailure.h"
#include "core/files/SystemHandle.h"

class PrivateFolder;

class FileReader {
public:
    explicit FileReader(const QString &path);
    // The file of that name in a folder held open; a link there is not
    // followed, but refused as no plain file.
    FileReader(const PrivateFolder &folder, const QString &name);
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // The first failure, from the opening or a read.
    const FileFailure &failure() const { return failure_; }
    // The file's length when it was opened.
    qint64 size() const { return size_; }
    // The next bytes, at most length of them: fewer only at the end of the
    // file or after a failure.
    QByteArray read(qint64 length);
    // At most length bytes from the place given, leaving the reading place
    // as it was: fewer only at the end of the file or after a failure.
    QByteArray readAt(qint64 offset, qint64 length);

private:
    // POSIX: name is relative to folder (AT_FDCWD: a path); Windows: the
    // full path in UTF-8, folder unused. A link at the name is refused
    // instead of followed when noFollow is set.
    void open(SystemHandle folder, const QByteArray &name, bool noFollow);
    // From the reading place when offset is negative.
    QByteArray readSome(qint64 offset, qint64 length);
    // One read of the system's, of at most want bytes, from the place given
    // (the reading place when negative, which it moves on): the bytes it
    // gave, 0 at the end, or -1 with failure_ set.
    qint64 readPart(char *into, qint64 want, qint64 at);

    SystemHandle handle_ = kNoHandle;
    qint64 place_ = 0; // Windows: where read() goes on (every read names its offset there)
    qint64 size_ = 0;
    FileFailure failure_;
};
