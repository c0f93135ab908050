#pragma once
// zlib streams, as PNG text chunks and PDF streams hold them, inflated to a
// limit: the output grows only as far as the data really reaches, so a
// small stream that would inflate to gigabytes costs no more than the limit.
#include <QByteArray>
#include <QByteArrayView>

enum class Inflated {
    Whole,    // the stream ended within the limit
    TooLarge, // it would pass the limit
    Damaged,  // not a zlib stream, or it ends before its end
};

Inflated inflateZlib(QByteArrayView compressed, qint64 limit, QByteArray &out);

// The CRC-32 that PNG chunks carry.
quint32 crc32Of(QByteArrayView bytes);
