/*
 * Embeds a design file's bytes, as base64, in PNG, SVG and PDF pictures and finds them again. On
 * the way out savedDesignBytes encodes the live steps and a carryDesign overload places the
 * result, or nothing if it is empty. On the way in mayCarryDesign judges a file by its first
 * bytes, then findCarriedDesign picks the search by format. SVG and PDF share one XML search, so
 * both writers must use the same element and namespace.
 */
#include "design/DesignCarrier.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPdfWriter>
#include <QXmlStreamReader>

#include "platform/SvgWriter.h"

namespace {
constexpr char kElement[] = "design";
constexpr char kPrefixed[] = "qrw:design";

QByteArray xmlEscaped(const QString &text)
{
    // Makes a title holding &, < or > fit to stand as XML text.
    return text.toHtmlEscaped().toUtf8();
}

// The design element inside any XML: the SVG's metadata or the PDF's XMP.
CarriedDesign designInXml(const QByteArray &xml, QByteArray &designBytes)
{
    // Matches on local name and namespace together, so the prefix a file uses does not matter. The
    // first match decides; later ones are not read.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String(kElement)
            || reader.namespaceUri() != QLatin1String(kCarriedDesignNamespace))
            continue;
        const QByteArray text = reader.readElementText().trimmed().toLatin1();
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        // Text that is not valid base64 still counts as Found, with empty bytes, so readDesignFile
        // refuses it as a damaged design.
        designBytes = decoded ? *decoded : QByteArray();
        return CarriedDesign::Found;
    }
    return CarriedDesign::None;
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

bool startsWith(const QByteArray &bytes, const char *prefix) { return bytes.startsWith(prefix); }

bool looksLikeSvg(const QByteArray &bytes)
{
    // An XML document whose first element is <svg>.
    QXmlStreamReader reader(bytes.left(4096));
    // A document cut off at the 4096 bytes ends the loop as an error; a root element beginning
    // later than that is not recognised.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            return reader.name() == QLatin1String("svg");
    }
    return false;
}

// The XMP packets of a PDF: Qt writes its metadata stream uncompressed.
CarriedDesign designInPdf(const QByteArray &pdf, QByteArray &designBytes)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype start = pdf.indexOf("<x:xmpmeta", from);
        if (start < 0)
            return CarriedDesign::None;
        const qsizetype end = pdf.indexOf("</x:xmpmeta>", start);
        if (end < 0)
            return CarriedDesign::None;
        // sizeof counts the closing NUL, hence the 1 taken off; close lies just past the end tag,
        // so the slice is a whole XML document.
        const qsizetype close = end + qsizetype(sizeof "</x:xmpmeta>") - 1;
        if (designInXml(pdf.mid(start, close - start), designBytes) == CarriedDesign::Found)
            return CarriedDesign::Found;
        // A packet without a design, such as an embedded image's own, does not end the search.
        from = close;
    }
}
} // namespace

QByteArray savedDesignBytes(const DesignData &design)
{
    // Works on a copy so that background, name and nameBytes go through unchanged while only the
    // steps are filtered.
    DesignData live = design;
    live.steps.clear();
    for (const STEPREC &r : design.steps)
        if (!isDeletedKind(r.KIND))
            live.steps.push_back(r);
    QByteArray bytes;
    if (writeDesignBytes(live, bytes) != DesignFileError::None)
        return QByteArray();
    return bytes;
}

void carryDesign(QImage &image, const QByteArray &designBytes)
{
    if (!designBytes.isEmpty())
        image.setText(QString::fromLatin1(kCarriedDesignKey), QString::fromLatin1(designBytes.toBase64()));
}

void carryDesign(SvgWriter &svg, const QByteArray &designBytes)
{
    if (designBytes.isEmpty())
        return;
    svg.start("metadata");
    svg.start(kPrefixed);
    // Binds the prefix to the namespace designInXml compares with; without it the element would
    // not be found again.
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
    xmp += "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
           " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:qrw='";
    xmp += kCarriedDesignNamespace;
    xmp += "'>\n<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + xmlEscaped(title)
        + "</rdf:li></rdf:Alt></dc:title>\n<pdf:Producer>Quobrint</pdf:Producer>\n<";
    xmp += kPrefixed;
    // Base64 uses only letters, digits, +, / and =, so it needs no escaping here.
    xmp += ">" + designBytes.toBase64() + "</";
    xmp += kPrefixed;
    xmp += ">\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n";
    pdf.setDocumentXmpMetadata(xmp);
    pdf.addFileAttachment(QStringLiteral("design.qrw"), designBytes, QStringLiteral("application/x-quobrint-design"));
}

bool mayCarryDesign(const QByteArray &firstBytes)
{
    // Needs at least the eight bytes of the PNG signature; readDesignFile passes the first eleven.
    if (startsWith(firstBytes, kPngSignature) || startsWith(firstBytes, "%PDF-"))
        return true;
    // XML: a byte-order mark, blanks or markup first.
    const QByteArray t = firstBytes.startsWith("\xEF\xBB\xBF") ? firstBytes.mid(3) : firstBytes;
    const QByteArray trimmed = t.trimmed();
    // A start of nothing but blanks may still have markup after it, so it passes; an empty one
    // does not.
    return trimmed.startsWith('<') || (trimmed.isEmpty() && !t.isEmpty());
}

CarriedDesign findCarriedDesign(const QByteArray &fileBytes, QByteArray &designBytes)
{
    // Cleared first, so None and NotAPicture leave no bytes from an earlier call.
    designBytes.clear();
    if (startsWith(fileBytes, kPngSignature)) {
        QBuffer buffer;
        buffer.setData(fileBytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        // The text chunks come before the image data: no pixel is decoded.
        const QString text = reader.text(QString::fromLatin1(kCarriedDesignKey));
        if (text.isEmpty())
            return CarriedDesign::None;
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        designBytes = decoded ? *decoded : QByteArray();
        return CarriedDesign::Found;
    }
    if (startsWith(fileBytes, "%PDF-"))
        return designInPdf(fileBytes, designBytes);
    if (looksLikeSvg(fileBytes))
        return designInXml(fileBytes, designBytes);
    return CarriedDesign::NotAPicture;
}
