// The SVG reader of carried designs on arbitrary bytes: a document that is
// no SVG says nothing more, and every other answer is checked as every
// picture reader's is. An HTML page is read by its first SVG element: the
// answer holds a design exactly when it says it found one.
#include "FuzzSupport.h"
#include "core/carrier/CarriedXml.h"
#include "core/carrier/DesignCarrier.h"
#include "core/carrier/PdfCarrier.h"
#include "core/carrier/PictureBytes.h"
#include "core/carrier/PngCarrier.h"
#include "support/CraftedPictures.h"

namespace {
bool readSvg(PictureBytes &svg, QByteArray &design, PictureProblem &why)
{
    return findDesignInXml(svg, XmlCarrier::Svg, design, why) == XmlFinding::Found;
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
    // A page is read by its first SVG element, whatever the SVG reader makes
    // of the whole.
    if (isHtmlPage(bytes.left(64))) {
        QByteArray whole;
        PictureProblem pageWhy = PictureProblem::None;
        const CarriedDesign page = findCarriedDesign(bytes, whole, &pageWhy);
        FUZZ_CHECK((page == CarriedDesign::Found) == !whole.isEmpty());
        FUZZ_CHECK((page == CarriedDesign::Found || page == CarriedDesign::NotAPicture)
                   == (pageWhy == PictureProblem::None));
        return 0;
    }
    const XmlFinding finding = findDesignInXml(picture, XmlCarrier::Svg, design, why);
    if (finding == XmlFinding::NotThisKind) {
        FUZZ_CHECK(design.isEmpty() && why == PictureProblem::None);
        QByteArray whole;
        if (!bytes.startsWith(kPngSignature) && !bytes.startsWith(kPdfSignature))
            FUZZ_CHECK(findCarriedDesign(bytes, whole) == CarriedDesign::NotAPicture);
        return 0;
    }
    fuzzCheckPictureAnswer(bytes, Container::Svg, readSvg, finding == XmlFinding::Found, design, why);
    return 0;
}
