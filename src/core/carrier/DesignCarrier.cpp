/*
 * Puts a design's bytes into a PNG, SVG or PDF being written and finds them again in a picture of
 * unknown kind. The SVG and PDF writers share one namespaced element with base64 text, which the
 * XML reader looks for. The search goes by the first 64 bytes, hands the picture to one reader and
 * turns its finding into a CarriedDesign. When nothing was found, the PictureProblem decides the
 * result: None means the file is no picture at all, NoDesign a picture without a design, anything
 * else a refusal.
 */
#include "core/carrier/DesignCarrier.h"

#include <QImage>
#include <QPdfWriter>

#include "core/carrier/CarriedXml.h"
#include "core/carrier/PdfCarrier.h"
#include "core/carrier/PictureBytes.h"
#include "core/carrier/PngCarrier.h"
#include "core/vector/SvgWriter.h"

namespace {
// The prefix needs xmlns:qrw declared wherever the element is written. The XML reader goes by the
// namespace and the local name "design", not by the prefix.
constexpr char kPrefixed[] = "qrw:design";

// Fit for element text and double-quoted attributes; toHtmlEscaped leaves the apostrophe alone, so
// the result must not go into a single-quoted attribute.
QByteArray xmlEscaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

bool startsWith(const QByteArray &bytes, const char *prefix) { return bytes.startsWith(prefix); }

} // namespace

bool isHtmlPage(const QByteArray &head)
{
    // HTML ignores case in its doctype and tags, hence the lower-casing. Only a UTF-8 byte-order
    // mark and blanks may come before them.
    const QByteArray t = (head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head).trimmed().toLower();
    return t.startsWith("<!doctype html") || t.startsWith("<html");
}

namespace {

// A page carries the design as an SVG does, in the first SVG element of its
// body, which is read as a document of its own up to its metadata; the rest
// of the page, HTML rather than XML, is never read as XML.
XmlFinding findDesignInHtml(PictureBytes &page, QByteArray &design, PictureProblem &why)
{
    const QByteArray head = page.read(0, kMaxXmlRead);
    qsizetype at = head.indexOf("<svg");
    // A longer name that merely begins with "<svg" is passed over: the next byte must be a blank
    // or '>'.
    while (at >= 0 && at + 4 < head.size() && !QByteArrayView(" \t\r\n>").contains(head.at(at + 4)))
        at = head.indexOf("<svg", at + 4);
    if (at < 0 || at + 4 >= head.size()) {
        // A head shorter than the limit was the whole page, so there is no SVG to find; a full one
        // may have its SVG further on.
        if (head.size() < kMaxXmlRead)
            return XmlFinding::NotThisKind; // a page, but none of the program's
        why = PictureProblem::DesignNotNear;
        return XmlFinding::Refused;
    }
    // The copy starts at the "<svg", which makes that element the root the XML reader expects.
    PictureBytes svg(head.mid(at));
    const XmlFinding found = findDesignInXml(svg, XmlCarrier::SvgInPage, design, why);
    // The page does hold an SVG element, so one the XML reader does not take for an SVG, say for
    // want of the namespace, counts as a page without a design.
    if (found == XmlFinding::NotThisKind)
        why = PictureProblem::NoDesign;
    return found == XmlFinding::NotThisKind ? XmlFinding::Refused : found;
}
} // namespace

void carryDesign(QImage &image, const QByteArray &designBytes)
{
    // Base64 is plain ASCII, so it passes through the image's text unchanged.
    if (!designBytes.isEmpty())
        image.setText(QString::fromLatin1(kCarriedDesignKey), QString::fromLatin1(designBytes.toBase64()));
}

void carryDesign(SvgWriter &svg, const QByteArray &designBytes)
{
    if (designBytes.isEmpty())
        return;
    svg.start("metadata");
    svg.start(kPrefixed);
    // The namespace has to be given before text(), while the start tag still takes attributes.
    svg.attribute("xmlns:qrw", kCarriedDesignNamespace);
    svg.text(QString::fromLatin1(designBytes.toBase64()));
    svg.end();
    svg.end();
}

void carryDesign(QPdfWriter &pdf, const QByteArray &designBytes, const QString &title)
{
    if (designBytes.isEmpty())
        return;
    // The metadata replaces the writer's own, so it names the title and the
    // producer as that would.
    QByteArray xmp;
    // The attributes here are in single quotes, with fixed values only; the title, the one free
    // text, goes into an element, escaped. Base64 has no character that XML would need escaped.
    xmp += "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
           " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:qrw='";
    xmp += kCarriedDesignNamespace;
    xmp += "'>\n<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + xmlEscaped(title)
           + "</rdf:li></rdf:Alt></dc:title>\n<pdf:Producer>Quobrint</pdf:Producer>\n<";
    xmp += kPrefixed;
    xmp += ">" + designBytes.toBase64() + "</";
    xmp += kPrefixed;
    xmp += ">\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n";
    pdf.setDocumentXmpMetadata(xmp);
    // The attachment holds the raw bytes, not base64. The PDF reader looks for this very name when
    // the metadata has no design, so both must change together.
    pdf.addFileAttachment(QStringLiteral("design.qrw"), designBytes, QStringLiteral("application/x-quobrint-design"));
}

bool mayCarryDesign(const QByteArray &firstBytes)
{
    if (startsWith(firstBytes, kPngSignature) || startsWith(firstBytes, kPdfSignature))
        return true;
    // XML: a byte-order mark, blanks or markup first.
    const QByteArray t = firstBytes.startsWith("\xEF\xBB\xBF") ? firstBytes.mid(3) : firstBytes;
    const QByteArray trimmed = t.trimmed();
    // Nothing but blanks in these bytes leaves the question open, as the markup may start after
    // them; an empty file is turned down.
    return trimmed.startsWith('<') || (trimmed.isEmpty() && !t.isEmpty());
}

CarriedDesign findCarriedDesign(PictureBytes &picture, QByteArray &designBytes, PictureProblem *why)
{
    designBytes.clear();
    PictureProblem problem = PictureProblem::None;
    const QByteArray head = picture.read(0, 64);
    bool found = false;
    if (startsWith(head, kPngSignature)) {
        found = findDesignInPng(picture, designBytes, problem);
    } else if (startsWith(head, kPdfSignature)) {
        found = findDesignInPdf(picture, designBytes, problem);
    } else if (isHtmlPage(head)) {
        const XmlFinding page = findDesignInHtml(picture, designBytes, problem);
        if (page == XmlFinding::NotThisKind)
            problem = PictureProblem::None;
        found = page == XmlFinding::Found;
    } else {
        const XmlFinding svg = mayCarryDesign(head) ? findDesignInXml(picture, XmlCarrier::Svg, designBytes, problem)
                                                    : XmlFinding::NotThisKind;
        if (svg == XmlFinding::NotThisKind)
            problem = PictureProblem::None;
        found = svg == XmlFinding::Found;
    }
    if (why)
        *why = problem;
    if (found)
        return CarriedDesign::Found;
    // Relies on each reader giving a reason whenever it refuses a picture of its kind; a refusal
    // left at None would be reported as no picture.
    if (problem == PictureProblem::None)
        return CarriedDesign::NotAPicture;
    return problem == PictureProblem::NoDesign ? CarriedDesign::None : CarriedDesign::Refused;
}

CarriedDesign findCarriedDesign(const QByteArray &fileBytes, QByteArray &designBytes, PictureProblem *why)
{
    PictureBytes picture(fileBytes);
    return findCarriedDesign(picture, designBytes, why);
}

QString pictureProblemText(PictureProblem why)
{
    switch (why) {
    case PictureProblem::None:
        return QString();
    case PictureProblem::NoDesign:
        return QStringLiteral("画像はﾃﾞｻﾞｲﾝを持っていません");
    case PictureProblem::CutShort:
        return QStringLiteral("画像が途中で切れています");
    case PictureProblem::Damaged:
        return QStringLiteral("画像の形式が壊れています");
    case PictureProblem::TooLarge:
        return QStringLiteral("画像がﾃﾞｻﾞｲﾝを持つ画像の限度を超えています");
    case PictureProblem::DesignNotNear:
        // The shift turns bytes into MiB: 3 << 20 shows as 3, so the text follows the limit.
        return QStringLiteral("ﾃﾞｻﾞｲﾝが画像の先頭 %1 MiB の中にありません").arg(kMaxXmlRead >> 20);
    case PictureProblem::MarkupInDesign:
        return QStringLiteral("ﾃﾞｻﾞｲﾝの要素が別の要素を含んでいます");
    case PictureProblem::NotBase64:
        return QStringLiteral("ﾃﾞｻﾞｲﾝの文字が base64 ではありません");
    case PictureProblem::TwoDesigns:
        return QStringLiteral("画像がﾃﾞｻﾞｲﾝを 2 つ以上持っています");
    case PictureProblem::Unsupported:
        return QStringLiteral("この形式の画像は読めません");
    case PictureProblem::DamagedDesign:
        return QStringLiteral("画像の持つﾃﾞｻﾞｲﾝが壊れています");
    }
    return QString();
}
