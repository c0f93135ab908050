#pragma once
// A picture's bytes, read by place: from a file as a reader asks for them,
// never the whole file at once, or from bytes already in memory.
#include <QByteArray>

class FileReader;

class PictureBytes {
public:
    explicit PictureBytes(FileReader &file);
    explicit PictureBytes(const QByteArray &bytes);

    qint64 size() const { return size_; }
    // At most length bytes from offset: fewer at the end, none after the
    // file failed (the reader's failure says why).
    QByteArray read(qint64 offset, qint64 length);
    bool failed() const;

private:
    FileReader *file_ = nullptr;
    QByteArray bytes_;
    qint64 size_ = 0;
};
