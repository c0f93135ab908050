#include "core/files/FileReader.h"

// Reading from the start or at an offset; opening and the reads themselves
// are the system's, in FileReader_posix.cpp.

QByteArray FileReader::read(qint64 length) { return readSome(-1, length); }

QByteArray FileReader::readAt(qint64 offset, qint64 length)
{
    return offset < 0 ? QByteArray() : readSome(offset, length);
}
