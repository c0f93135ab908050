#include "core/carrier/Inflate.h"

#include <algorithm>
#include <zlib.h>

Inflated inflateZlib(QByteArrayView compressed, qint64 limit, QByteArray &out)
{
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return Inflated::Damaged;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    z.avail_in = uInt(std::min<qsizetype>(compressed.size(), qsizetype(1) << 30));
    constexpr qint64 kStep = 64 << 10;
    Inflated result = Inflated::Damaged;
    while (true) {
        if (out.size() > limit) {
            result = Inflated::TooLarge;
            break;
        }
        // One byte past the limit tells a stream that fills it from one that passes it.
        const qint64 room = std::min(kStep, limit + 1 - out.size());
        const qsizetype had = out.size();
        out.resize(had + room);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + had);
        z.avail_out = uInt(room);
        const int status = ::inflate(&z, Z_NO_FLUSH);
        out.resize(had + (room - qint64(z.avail_out)));
        if (status == Z_STREAM_END) {
            result = out.size() > limit ? Inflated::TooLarge : Inflated::Whole;
            break;
        }
        // Z_BUF_ERROR with input left means only that the output was full.
        if (status != Z_OK && !(status == Z_BUF_ERROR && z.avail_in > 0 && z.avail_out == 0))
            break;
        if (z.avail_in == 0 && z.avail_out > 0)
            break; // the data ended inside the stream
    }
    inflateEnd(&z);
    if (result != Inflated::Whole)
        out.clear();
    return result;
}

quint32 crc32Of(QByteArrayView bytes)
{
    return quint32(::crc32(0L, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}
