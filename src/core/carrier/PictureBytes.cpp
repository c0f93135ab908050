/*
 * Serves ranges of bytes from a FileReader, which must outlive this object, or from an array in
 * memory, each range cut to the size taken at construction.
 */
#include "core/carrier/PictureBytes.h"

#include "core/files/FileReader.h"

PictureBytes::PictureBytes(FileReader &file) : file_(&file), size_(file.size()) {}

PictureBytes::PictureBytes(const QByteArray &bytes) : bytes_(bytes), size_(bytes.size()) {}

QByteArray PictureBytes::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= size_)
        return QByteArray();
    length = std::min(length, size_ - offset);
    if (file_)
        return file_->readAt(offset, length);
    return bytes_.mid(offset, length);
}

bool PictureBytes::failed() const { return file_ && bool(file_->failure()); }
