/*
 * Inflates a zlib stream in steps of at most 64 KiB under a byte limit, and computes CRC-32
 * through zlib. The output is kept only when the stream reaches its end within the limit.
 */
#include "core/carrier/Inflate.h"

#include <algorithm>
#include <zlib.h>

bool inflateZlib(QByteArrayView compressed, qint64 limit, QByteArray &out, InflateFault *why)
{
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        if (why)
            *why = InflateFault::Damaged;
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    z.avail_in = uInt(std::min<qsizetype>(compressed.size(), qsizetype(1) << 30));
    constexpr qint64 kStep = 64 << 10;
    bool whole = false;
    InflateFault fault = InflateFault::Damaged;
    while (true) {
        if (out.size() > limit) {
            fault = InflateFault::TooLarge;
            break;
        }
        // One byte past the limit tells a stream that fills it from one that passes it.
        const qint64 room = std::min(kStep, limit + 1 - out.size());
        const qsizetype had = out.size();
        out.resize(had + room);
        // The resize may have moved the buffer, so the output pointer is set anew each round.
        z.next_out = reinterpret_cast<Bytef *>(out.data() + had);
        z.avail_out = uInt(room);
        const int status = ::inflate(&z, Z_NO_FLUSH);
        out.resize(had + (room - qint64(z.avail_out)));
        if (status == Z_STREAM_END) {
            whole = out.size() <= limit;
            // Used only when the stream ended past the limit, as 101 bytes do with a limit of 100.
            fault = InflateFault::TooLarge;
            break;
        }
        // Z_BUF_ERROR with input left means only that the output was full.
        if (status != Z_OK && !(status == Z_BUF_ERROR && z.avail_in > 0 && z.avail_out == 0))
            break;
        // With the output full instead, zlib may still hold bytes back, so another round follows.
        if (z.avail_in == 0 && z.avail_out > 0)
            break; // the data ended inside the stream
    }
    inflateEnd(&z);
    if (!whole) {
        out.clear();
        if (why)
            *why = fault;
    }
    return whole;
}

quint32 crc32Of(QByteArrayView bytes)
{
    return quint32(::crc32(0L, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}
