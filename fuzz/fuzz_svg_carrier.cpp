// The SVG reader of carried designs on arbitrary bytes: what it answers
// keeps to the limits, the search of a whole file answers the same, and a
// design it finds, carried again by the program's own writer, is found
// again as it was.
#include <QBuffer>

#include "FuzzSupport.h"
#include "design/CarriedXml.h"
#include "design/DesignCarrier.h"
#include "design/PdfCarrier.h"
#include "design/PictureBytes.h"
#include "design/PngCarrier.h"
#include "platform/SvgWriter.h"

namespace {
QByteArray carriedAgain(const QByteArray &design)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SvgWriter svg(out);
    svg.declaration();
    svg.start("svg");
    svg.attribute("xmlns", "http://www.w3.org/2000/svg");
    carryDesign(svg, design);
    svg.end();
    svg.flush();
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
    const XmlFinding finding = findDesignInXml(picture, XmlCarrier::Svg, design, why);
    const bool found = finding == XmlFinding::Found;
    if (finding == XmlFinding::NotThisKind)
        FUZZ_CHECK(design.isEmpty() && why == PictureProblem::None);
    else
        fuzzCheckFinding(found, design, why);

    if (!bytes.startsWith(kPngSignature) && !bytes.startsWith(kPdfSignature) && mayCarryDesign(bytes.left(64))) {
        QByteArray whole;
        PictureProblem wholeWhy = PictureProblem::None;
        const CarriedDesign c = findCarriedDesign(bytes, whole, &wholeWhy);
        FUZZ_CHECK((c == CarriedDesign::Found) == found);
        FUZZ_CHECK((c == CarriedDesign::NotAPicture) == (finding == XmlFinding::NotThisKind));
        FUZZ_CHECK(whole == design && wholeWhy == why);
    }
    if (!found)
        return 0;
    PictureBytes again(carriedAgain(design));
    QByteArray back;
    FUZZ_CHECK(findDesignInXml(again, XmlCarrier::Svg, back, why) == XmlFinding::Found);
    FUZZ_CHECK(back == design);
    return 0;
}
