#pragma once
// Reading a file that must be a plain file, with the reason when it cannot
// be read. A folder, pipe or device is refused at opening, without a read
// that could block or never end.
#include <QByteArray>
#include <QString>
#include "core/files/FileFailure.h"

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
    void open(int folder, const QByteArray &name, int flags);
    // From the reading place when offset is negative.
    QByteArray readSome(qint64 offset, qint64 length);

    int fd_ = -1;
    qint64 size_ = 0;
    FileFailure failure_;
};
