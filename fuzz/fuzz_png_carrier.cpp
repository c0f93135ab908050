// The PNG reader of carried designs on arbitrary bytes, as they come and
// with every chunk's CRC made right, so that the search reaches past the
// check sums: what it answers keeps to the limits, the search of a whole
// file answers the same, and a design it finds, carried again by the
// program's own writer, is found again as it was.
#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "FuzzSupport.h"
#include "design/DesignCarrier.h"
#include "design/PictureBytes.h"
#include "design/PngCarrier.h"
#include "platform/Inflate.h"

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

QByteArray carriedAgain(const QByteArray &design)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    carryDesign(image, design);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return out.data();
}

void readAndCheck(const QByteArray &bytes)
{
    PictureBytes picture(bytes);
    QByteArray design;
    PictureProblem why = PictureProblem::None;
    const bool found = findDesignInPng(picture, design, why);
    fuzzCheckFinding(found, design, why);
    if (bytes.startsWith(kPngSignature)) {
        QByteArray whole;
        PictureProblem wholeWhy = PictureProblem::None;
        const CarriedDesign c = findCarriedDesign(bytes, whole, &wholeWhy);
        FUZZ_CHECK((c == CarriedDesign::Found) == found);
        FUZZ_CHECK(whole == design && wholeWhy == why);
    }
    if (!found)
        return;
    PictureBytes again(carriedAgain(design));
    QByteArray back;
    FUZZ_CHECK(findDesignInPng(again, back, why));
    FUZZ_CHECK(back == design);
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
    readAndCheck(bytes);
    const QByteArray mended = withRightCrcs(bytes);
    if (mended != bytes)
        readAndCheck(mended);
    return 0;
}
