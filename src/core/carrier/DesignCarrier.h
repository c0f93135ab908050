#pragma once
// Pictures that carry their design: every PNG, SVG and PDF the program writes
// holds the design file's bytes, so a shared picture opens again as the
// design, step for step.
//   PNG: a text chunk "quobrint-design", the bytes in base64.
//   SVG: <metadata><qrw:design xmlns:qrw="…">base64</qrw:design></metadata>,
//        first in the document so a reader finds it without the drawing.
//   PDF: the document's XMP metadata holds the same element; the file is
//        attached too, for PDF viewers that list attachments.
//   HTML: the page's first SVG element, an SVG holding only that metadata.
// Reading takes the design only from where the writers put it (PngCarrier,
// CarriedXml, PdfCarrier), whatever else the picture holds, and reads no
// more of the file than leads there, within the limits of CarriedText.
#include <QByteArray>
#include <QString>
#include "core/carrier/CarriedText.h"

class PictureBytes;
class QImage;
class QPdfWriter;
class SvgWriter;

inline constexpr char kCarriedDesignKey[] = "quobrint-design";
inline constexpr char kCarriedDesignNamespace[] = "https://quobrint.org/ns/design/1";

void carryDesign(QImage &image, const QByteArray &designBytes);
// Writes the metadata element at the writer's current place.
void carryDesign(SvgWriter &svg, const QByteArray &designBytes);
// Sets the document's metadata (with its title) and attaches the file.
void carryDesign(QPdfWriter &pdf, const QByteArray &designBytes, const QString &title);

enum class CarriedDesign {
    NotAPicture, // neither PNG, SVG, PDF nor an HTML page
    None,        // a picture, but it carries no design
    Found,
    Refused, // a picture that breaks its format or passes a limit: the problem says which
};
// Whether a file starting with these bytes may be a picture of the program's
// (PNG, PDF, or markup that may be SVG or HTML): only those are looked into.
bool mayCarryDesign(const QByteArray &firstBytes);
// Whether a file starting with these bytes is an HTML page (its doctype or
// its root first), whose first SVG element may carry a design.
bool isHtmlPage(const QByteArray &firstBytes);
// Looks for the design a picture carries where its own structure keeps it,
// reading only the parts that lead there and never more than a design can
// take; designBytes gets the design file's bytes as they were embedded (they
// may still be damaged). why, when given, says why nothing was found. A
// read of the file that fails ends the search: the file's reader says why.
CarriedDesign findCarriedDesign(PictureBytes &picture, QByteArray &designBytes, PictureProblem *why = nullptr);
CarriedDesign findCarriedDesign(const QByteArray &fileBytes, QByteArray &designBytes, PictureProblem *why = nullptr);
// The reason shown under the refusal of a picture, in Japanese.
QString pictureProblemText(PictureProblem why);
