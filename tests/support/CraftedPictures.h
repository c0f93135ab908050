#pragma once
// Pictures made byte by byte, for the readers of carried designs: the
// pieces of PNG, SVG and PDF files as other programs may write them, and
// hostile pictures, large or claiming to be, written as sparse files.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include "core/design/DesignFile.h"

enum class Container { Png, Svg, Pdf };
// A small picture of the kind, written by the program's own writers and
// carrying the bytes when they are not empty.
QByteArray pictureCarrying(Container kind, const QByteArray &carried);
// The largest design a file holds: 32,767 tails and a name of 32,767 bytes.
DesignData largestDesign();

// Base64 wrapped as mail and editors wrap it: lines of the width, each
// ended and the next indented as given.
QByteArray wrapped(const QByteArray &base64, int width, const QByteArray &end, const QByteArray &indent = {});
// A zlib stream, as PNG text chunks and PDF streams hold them.
QByteArray zlibOf(const QByteArray &bytes);

// PNG: a chunk with its length and CRC; a 1 x 1 picture with the chunks
// given before and after its image data; the design chunk's keyword with
// its terminating zero.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
QByteArray pngWith(const QByteArray &before, const QByteArray &after = {});
QByteArray designKeyword();

// SVG: the design element with its text; a document with the markup given
// first in its root, the prolog before the root.
QByteArray designElement(const QByteArray &text);
QByteArray svgWith(const QByteArray &inside, const QByteArray &prolog = {});

// PDF: an XMP packet holding the design element's text; a stream object;
// a document of the objects given, numbered from 1, with its
// cross-reference table and trailer; an update appended to a document,
// replacing or adding the objects of the numbers given; a catalog with the
// entries given, its pages object 2 (kPages); an attached file named as
// given, its data in object n.
QByteArray xmpWith(const QByteArray &text);
QByteArray streamObject(const QByteArray &data, const QByteArray &entries = {});
QByteArray pdfOf(const QList<QByteArray> &objects, const QByteArray &trailer = "/Root 1 0 R");
QByteArray pdfUpdate(const QByteArray &pdf, const QList<std::pair<int, QByteArray>> &objects, QByteArray trailer);
QByteArray catalog(const QByteArray &entries);
extern const QByteArray kPages;
QByteArray attachedFile(int n, const char *name = "design.qrw");

// Hostile pictures, each a file of its own.
enum class Hostile {
    PngDeclaredChunk,   // 61 bytes declaring a text chunk of 2 GiB
    PngLargeText,       // a design chunk of 400 MB
    PngTextBomb,        // compressed text inflating to 100 MB
    SvgUnclosedDesign,  // 100 MB, the design element never closed
    SvgUnclosedGroups,  // 100 MB of groups never closed
    SvgUnclosedComment, // 100 MB, a comment never closed
    SvgLargeBase64,     // 400 MB of base64 in a closed design element
    SvgEntities,        // a megabyte of references to an entity of 4,000 bytes
    SvgNamespaces,      // an element declaring 4,000 namespaces, then 100 MB of elements
    SvgAttributes,      // an element of 200,000 attributes
    PdfLargeMetadata,   // metadata of 400 MB
    PdfMetadataBomb,    // compressed metadata inflating to 100 MB
    PdfHugeTable,       // a cross-reference table listing 100 million objects
};
inline constexpr Hostile kHostilePictures[] = {
    Hostile::PngDeclaredChunk,  Hostile::PngLargeText,       Hostile::PngTextBomb,      Hostile::SvgUnclosedDesign,
    Hostile::SvgUnclosedGroups, Hostile::SvgUnclosedComment, Hostile::SvgLargeBase64,   Hostile::SvgEntities,
    Hostile::SvgNamespaces,     Hostile::SvgAttributes,      Hostile::PdfLargeMetadata, Hostile::PdfMetadataBomb,
    Hostile::PdfHugeTable};
// Writes the picture at the path; false when it could not be written.
bool writeHostile(const QString &path, Hostile kind);
