// The PDF reader of carried designs on arbitrary bytes: what it answers
// keeps to the limits, the search of a whole file answers the same, and a
// design it finds, carried again by the program's own writer, is found
// again as it was.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "FuzzSupport.h"
#include "design/DesignCarrier.h"
#include "design/PdfCarrier.h"
#include "design/PictureBytes.h"

namespace {
QByteArray carriedAgain(const QByteArray &design)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&out);
        carryDesign(pdf, design, QStringLiteral("fuzz"));
        QPainter p(&pdf);
    }
    return out.data();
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
    PictureBytes picture(bytes);
    QByteArray design;
    PictureProblem why = PictureProblem::None;
    const bool found = findDesignInPdf(picture, design, why);
    fuzzCheckFinding(found, design, why);
    if (bytes.startsWith(kPdfSignature)) {
        QByteArray whole;
        PictureProblem wholeWhy = PictureProblem::None;
        const CarriedDesign c = findCarriedDesign(bytes, whole, &wholeWhy);
        FUZZ_CHECK((c == CarriedDesign::Found) == found);
        FUZZ_CHECK(whole == design && wholeWhy == why);
    }
    if (!found)
        return 0;
    PictureBytes again(carriedAgain(design));
    QByteArray back;
    FUZZ_CHECK(findDesignInPdf(again, back, why));
    FUZZ_CHECK(back == design);
    return 0;
}
