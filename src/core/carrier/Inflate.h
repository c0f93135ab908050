#pragma once
// zlib streams, as PNG text chunks and PDF streams hold them, inflated to a
// limit: the output grows only as far as the data really reaches, so a
// small stream that would inflate to gigabytes costs no more than the limit.
#include <QByteArray>
#include <QByteArrayView>

// Why a stream was not inflated.
enum class InflateFault {
    TooLarge, // it would pass the limit
    Damaged,  // not a zlib stream, or it ends before its end
};

// Inflates the stream whole, within the limit. Returns true on success;
// otherwise out is left empty and why, when given, says why not.
bool inflateZlib(QByteArrayView compressed, qint64 limit, QByteArray &out, InflateFault *why = nullptr);

// The CRC-32 that PNG chunks carry.
quint32 crc32Of(QByteArrayView bytes);
