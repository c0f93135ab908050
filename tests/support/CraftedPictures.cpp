#include "support/CraftedPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include "core/carrier/DesignCarrier.h"
#include "core/carrier/Inflate.h"
#include "core/vector/SvgWriter.h"
#include "support/Steps.h"

namespace {
QByteArray xrefAndTrailer(const QList<std::pair<int, qint64>> &places, qint64 at, const QByteArray &trailer)
{
    QByteArray out = "xref\n";
    if (!places.isEmpty() && places.first().first == 1)
        out += "0 1\n0000000000 65535 f \n";
    for (const auto &[number, offset] : places)
        out += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    return out + "trailer\n<< " + trailer + " >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

constexpr qint64 kMB = 1000 * 1000;
// More than any reader may read of a file, written for real; the rest of a
// large file is a hole it never reaches (a sparse file).
constexpr qint64 kWritten = qint64(6) << 20;

// A file of the size given: head at its start, tail at its end, a hole between.
bool writeSparse(const QString &path, const QByteArray &head, qint64 size, const QByteArray &tail = {})
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(size - tail.size())
           && f.seek(size - tail.size()) && f.write(tail) == tail.size();
}

QByteArray repeated(const QByteArray &piece, qint64 size)
{
    QByteArray out;
    out.reserve(size + piece.size());
    while (out.size() < size)
        out += piece;
    return out;
}

QByteArray bigEndian32(quint32 n)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(n, out.data());
    return out;
}
} // namespace

QByteArray pictureCarrying(Container kind, const QByteArray &carried)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    switch (kind) {
    case Container::Png: {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        carryDesign(image, carried);
        image.save(&out, "PNG");
        break;
    }
    case Container::Svg: {
        SvgWriter svg(out);
        svg.declaration();
        svg.start("svg");
        svg.attribute("xmlns", "http://www.w3.org/2000/svg");
        svg.attribute("width", 30.0);
        svg.attribute("height", 20.0);
        carryDesign(svg, carried);
        svg.start("rect");
        svg.attribute("width", 30.0);
        svg.attribute("height", 20.0);
        svg.end();
        svg.end();
        svg.flush();
        break;
    }
    case Container::Pdf: {
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"));
        carryDesign(pdf, carried, QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"));
        QPainter p(&pdf);
        p.drawLine(0, 0, 100, 100);
        p.end();
        break;
    }
    }
    return out.data();
}

DesignData largestDesign()
{
    DesignData largest;
    largest.nameBytes = QByteArray(32767, 'N');
    for (int i = 0; i < kMaxDesignRecords; ++i)
        largest.steps.push_back(stepRecord({2, int16_t(i), int16_t(-i), 32767, -32768, 190, 255, 255, 255, 3, 32767}));
    return largest;
}

QByteArray wrapped(const QByteArray &base64, int width, const QByteArray &end, const QByteArray &indent)
{
    QByteArray out;
    for (qsizetype at = 0; at < base64.size(); at += width)
        out += indent + base64.mid(at, width) + end;
    return out;
}

QByteArray zlibOf(const QByteArray &bytes)
{
    return qCompress(bytes).mid(4); // without Qt's own length in front
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32Of(type + data), crc.data());
    return out + type + data + crc;
}

QByteArray pngWith(const QByteArray &before, const QByteArray &after)
{
    const QByteArray header = QByteArray::fromHex("00000001000000010802000000");
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + before
           + pngChunk("IDAT", zlibOf(QByteArray(4, '\0'))) + after + pngChunk("IEND", {});
}

QByteArray designKeyword() { return QByteArray("quobrint-design") + '\0'; }

QByteArray designElement(const QByteArray &text)
{
    return "<qrw:design xmlns:qrw=\"https://quobrint.org/ns/design/1\">" + text + "</qrw:design>";
}

QByteArray svgWith(const QByteArray &inside, const QByteArray &prolog)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog
           + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\">\n" + inside
           + "\n<rect width=\"30\" height=\"20\"/>\n</svg>\n";
}

QByteArray xmpWith(const QByteArray &text)
{
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:qrw='https://quobrint.org/ns/design/1'>\n<qrw:design>"
           + text + "</qrw:design>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n";
}

QByteArray streamObject(const QByteArray &data, const QByteArray &entries)
{
    return "<< /Length " + QByteArray::number(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

QByteArray pdfUpdate(const QByteArray &pdf, const QList<std::pair<int, QByteArray>> &objects, QByteArray trailer)
{
    QByteArray out = pdf;
    QList<std::pair<int, qint64>> places;
    for (const auto &[number, body] : objects) {
        places.append({number, out.size()});
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref >= 0)
        trailer += " /Prev " + pdf.mid(startxref + 9).trimmed().split('\n').value(0);
    return out + xrefAndTrailer(places, out.size(), trailer);
}

QByteArray pdfOf(const QList<QByteArray> &objects, const QByteArray &trailer)
{
    QList<std::pair<int, QByteArray>> numbered;
    for (int i = 0; i < objects.size(); ++i)
        numbered.append({i + 1, objects[i]});
    return pdfUpdate("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", numbered,
                     "/Size " + QByteArray::number(objects.size() + 1) + " " + trailer);
}

QByteArray catalog(const QByteArray &entries) { return "<< /Type /Catalog /Pages 2 0 R " + entries + " >>"; }

const QByteArray kPages = "<< /Type /Pages /Kids [] /Count 0 >>";

QByteArray attachedFile(int n, const char *name)
{
    return "<< /Type /Filespec /F (" + QByteArray(name) + ") /EF << /F " + QByteArray::number(n) + " 0 R >> >>";
}


bool writeHostile(const QString &path, Hostile kind)
{
    const QByteArray png = pngWith({}).left(33); // the signature and the header chunk
    const QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">";
    const QByteArray design = "<metadata><qrw:design xmlns:qrw=\"https://quobrint.org/ns/design/1\">";
    const QByteArray base64 = repeated("QUFB", kWritten);
    switch (kind) {
    case Hostile::PngDeclaredChunk: {
        const QByteArray bytes = png + bigEndian32(0x7fffffff) + "tEXt" + designKeyword() + "QUFB";
        return bytes.size() == 61 && writeSparse(path, bytes, bytes.size());
    }
    case Hostile::PngLargeText: {
        const qint64 length = 400 * kMB;
        const QByteArray head = png + bigEndian32(quint32(length)) + "tEXt" + designKeyword();
        const QByteArray tail = QByteArray(4, '\0') + pngChunk("IEND", {});
        return writeSparse(path, head, png.size() + 8 + length + tail.size(), tail);
    }
    case Hostile::PngTextBomb: {
        const QByteArray bytes = pngWith(
            pngChunk("zTXt", designKeyword() + '\0' + zlibOf(repeated("QUFB", 100 * kMB))));
        return writeSparse(path, bytes, bytes.size());
    }
    case Hostile::SvgUnclosedDesign:
        return writeSparse(path, svg + design + base64, 100 * kMB);
    case Hostile::SvgUnclosedGroups:
        return writeSparse(path, svg + repeated("<g>", kWritten), 100 * kMB);
    case Hostile::SvgUnclosedComment:
        return writeSparse(path, svg + "<!--" + repeated("x", kWritten), 100 * kMB);
    case Hostile::SvgLargeBase64:
        return writeSparse(path, svg + design + base64, 400 * kMB, "</qrw:design></metadata></svg>\n");
    case Hostile::SvgEntities: {
        // A megabyte of references to an entity of 4,000 bytes: 1.3 GB of text.
        const QByteArray bytes = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a '" + QByteArray(4000, 'x')
                                 + "'>]>\n" + svg.mid(svg.indexOf("<svg")) + "<desc>" + repeated("&a;", kMB)
                                 + "</desc></svg>";
        return writeSparse(path, bytes, bytes.size());
    }
    case Hostile::SvgNamespaces: {
        QByteArray declarations;
        for (int i = 0; i < 4000; ++i)
            declarations += " xmlns:n" + QByteArray::number(i) + "='urn:n'";
        return writeSparse(path, svg + "<g" + declarations + ">" + repeated("<g/>", kWritten), 100 * kMB);
    }
    case Hostile::SvgAttributes: {
        QByteArray attributes;
        for (int i = 0; i < 200000; ++i)
            attributes += " a" + QByteArray::number(i) + "=''";
        return writeSparse(path, svg + "<g" + attributes + "/>", 100 * kMB);
    }
    case Hostile::PdfLargeMetadata: {
        const qint64 length = 400 * kMB;
        QByteArray head = "%PDF-1.4\n";
        QList<std::pair<int, qint64>> places;
        const QList<QByteArray> objects = {catalog("/Metadata 3 0 R"), kPages};
        for (int i = 0; i < objects.size(); ++i) {
            places.append({i + 1, head.size()});
            head += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        places.append({3, head.size()});
        head += "3 0 obj\n<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(length) + " >>\nstream\n";
        const QByteArray end = "\nendstream\nendobj\n";
        const qint64 table = head.size() + length + end.size();
        const QByteArray tail = end + xrefAndTrailer(places, table, "/Size 4 /Root 1 0 R");
        return writeSparse(path, head, table - end.size() + tail.size(), tail);
    }
    case Hostile::PdfMetadataBomb: {
        const QByteArray bytes = pdfOf({catalog("/Metadata 3 0 R"), kPages,
                                        streamObject(zlibOf(repeated("QUFB", 100 * kMB)), "/Filter /FlateDecode")});
        return writeSparse(path, bytes, bytes.size());
    }
    case Hostile::PdfHugeTable: {
        QByteArray bytes = "%PDF-1.4\n1 0 obj\n" + catalog({}) + "\nendobj\n";
        const qsizetype table = bytes.size();
        bytes += "xref\n0 100000000\n0000000000 65535 f \n0000000009 00000 n \ntrailer\n<< /Root 1 0 R >>\nstartxref\n"
                 + QByteArray::number(table) + "\n%%EOF\n";
        return writeSparse(path, bytes, bytes.size());
    }
    }
    return false;
}
