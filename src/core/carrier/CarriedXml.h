#pragma once
// The design element in XML, read as a stream: an SVG's metadata, or the
// XMP packet of a PDF. The reader is fed a piece at a time, never more than
// the first kMaxXmlRead bytes, and stops at the first limit passed, so no
// document, however large or hostile, costs more than some ten times that
// (the reader keeps an unfinished token whole, as UTF-16, and grows it).
#include <QByteArray>
#include "core/carrier/CarriedText.h"

class PictureBytes;

// The design and the metadata element holding it end within these first
// bytes: the program writes them before the drawing.
inline constexpr qint64 kMaxXmlRead = qint64(3) << 20;

enum class XmlCarrier {
    Svg,       // <svg>, its <metadata> child holding the design element
    Xmp,       // an XMP packet, holding the design element anywhere
    SvgInPage, // an SVG element inside an HTML page: read no further than its end
};

enum class XmlFinding {
    NotThisKind, // not an SVG (or XMP) document at all
    Found,
    Refused, // why says why, NoDesign among the reasons
};

XmlFinding findDesignInXml(PictureBytes &xml, XmlCarrier kind, QByteArray &design, PictureProblem &why);
