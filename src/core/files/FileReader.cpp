#include "core/files/FileReader.h"

#include <algorithm>

// Reading from the start or at an offset; opening and each read are the
// system's, in FileReader_posix.cpp and FileReader_windows.cpp.

QByteArray FileReader::read(qint64 length) { return readSome(-1, length); }

QByteArray FileReader::readAt(qint64 offset, qint64 length)
{
    return offset < 0 ? QByteArray() : readSome(offset, length);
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
    qint64 done = 0;
    while (done < length) {
        if (const int e = injectedFault(FileStep::Read)) {
            failure_ = failureFromErrno(e, false);
            break;
        }
        const qint64 n = readPart(out.data() + done, length - done, offset < 0 ? -1 : offset + done);
        if (n <= 0)
            break;
        done += n;
    }
    out.truncate(done);
    return out;
}
