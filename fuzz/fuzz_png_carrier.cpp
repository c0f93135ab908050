// The PNG reader of carried designs on arbitrary bytes, as they come and
// with every chunk's CRC made right, so that the search reaches past the
// check sums; its answers checked as every picture reader's are.
#include <QtEndian>

#include "FuzzSupport.h"
#include "core/carrier/PngCarrier.h"
#include "core/carrier/Inflate.h"
#include "support/CraftedPictures.h"

namespace {
QByteArray withRightCrcs(QByteArray png)
{
    qsizetype at = 8;
    while (png.size() - at >= 12) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            break;
        const quint32 crc = crc32Of(QByteArrayView(png).sliced(at + 4, 4 + qsizetype(length)));
        qToBigEndian<quint32>(crc, png.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
    return png;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    fuzzReadPicture(bytes, Container::Png, findDesignInPng);
    const QByteArray mended = withRightCrcs(bytes);
    if (mended != bytes)
        fuzzReadPicture(mended, Container::Png, findDesignInPng);
    return 0;
}
