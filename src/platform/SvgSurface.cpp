/*
 * Records each figure as an element name with attributes already turned to text, and writes the
 * list out later as an SVG document. A drawing call reads pen, fill and mode from the surface at
 * that moment, so changing them afterwards leaves recorded elements as they are. Outlines, pen
 * widths and colours come from TwipFigures, which also serves the painting surface, so the two
 * agree. Writing changes nothing in the object, so the same picture can be written several times.
 */
#include "platform/SvgSurface.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cmath>

#include "platform/TwipFigures.h"

namespace {
constexpr double kPi = 3.141592653589793;

// Guards number(), which would otherwise write "nan" or "inf" into an attribute, where SVG expects
// a number.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// XML 1.0 has no way to write most control characters, not even escaped; a
// name read from a foreign file may hold them.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair stands for one character above U+FFFF, which XML allows, so both halves
        // are kept together. A lone half falls through to the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800)
            || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            out += c;
    }
    return out;
}

} // namespace

SvgSurface::SvgSurface(double widthTwips, double heightTwips, double backColour)
    : width_(widthTwips), height_(heightTwips), backColor_(backColour)
{
}

QString SvgSurface::number(double v)
{
    // Fixed notation keeps exponents out. Zeros are cut only when there is a point: 22.5 becomes
    // "22.500" and then "22.5", while 300 becomes "300.000", loses its zeros and then the point,
    // and stays "300".
    QString s = QString::number(v, 'f', 3);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative value such as -0.0001 rounds to "-0.000", which the cutting above leaves as
    // "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString SvgSurface::colourText(double colour)
{
    // The low byte of the value is red, so 255 gives "#ff0000".
    return TwipFigures::toQColor(colour).name(QColor::HexRgb);
}

void SvgSurface::setBackColor(double colour)
{
    backColor_ = colour;
    elements_.clear();
}

// caps is false for closed outlines, which have no ends. Their joins then stay at SVG's default,
// the miter, which keeps the corners of a rect sharp under a wide pen too.
void SvgSurface::strokeAttributes(Attributes &a, double colour, bool caps) const
{
    a.emplace_back(QStringLiteral("stroke"), colourText(colour));
    a.emplace_back(QStringLiteral("stroke-width"), number(TwipFigures::penTwips(*this)));
    if (caps) {
        // The same pen ends as on the board: square for thin pens, round for wide ones.
        const bool wide = drawWidth_ > 1;
        a.emplace_back(QStringLiteral("stroke-linecap"),
                       wide ? QStringLiteral("round") : QStringLiteral("square"));
        if (wide)
            a.emplace_back(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    }
}

void SvgSurface::fillAttribute(Attributes &a, bool closed) const
{
    // "none" has to be written out, because SVG fills a shape with black when the attribute is
    // missing, and fills an open path as if it were closed.
    a.emplace_back(QStringLiteral("fill"), closed && TwipFigures::filled(*this)
                                               ? colourText(fillColor_)
                                               : QStringLiteral("none"));
}

void SvgSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !finite({x1, y1, x2, y2}))
        return;
    Element e{QStringLiteral("line"),
              {{QStringLiteral("x1"), number(x1)},
               {QStringLiteral("y1"), number(y1)},
               {QStringLiteral("x2"), number(x2)},
               {QStringLiteral("y2"), number(y2)}}};
    strokeAttributes(e.attributes, colour, true);
    elements_.push_back(std::move(e));
}

void SvgSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !finite({x1, y1, x2, y2}))
        return;
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QRectF r = TwipFigures::boxOutline(*this, box);
    if (r.width() == 0 || r.height() == 0) {
        // A box without width or height, or one narrower than the pen kept
        // inside it, is the stroke it collapses to; a rect of no size would
        // show nothing.
        const bool flat = box.width() == 0 || box.height() == 0;
        Element e{QStringLiteral("line"),
                  {{QStringLiteral("x1"), number(r.left())},
                   {QStringLiteral("y1"), number(r.top())},
                   {QStringLiteral("x2"), number(r.right())},
                   {QStringLiteral("y2"), number(r.bottom())}}};
        strokeAttributes(e.attributes, colour, flat);
        if (!flat)
            e.attributes.emplace_back(QStringLiteral("stroke-linecap"), QStringLiteral("square"));
        elements_.push_back(std::move(e));
        return;
    }
    // One rect: its fill reaches the inset outline and the stroke covers the
    // rest of the box, so together they cover the box as on the board.
    Element e{QStringLiteral("rect"),
              {{QStringLiteral("x"), number(r.x())},
               {QStringLiteral("y"), number(r.y())},
               {QStringLiteral("width"), number(r.width())},
               {QStringLiteral("height"), number(r.height())}}};
    fillAttribute(e.attributes, true);
    strokeAttributes(e.attributes, colour, false);
    elements_.push_back(std::move(e));
}

void SvgSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    TwipFigures::radii(radius, aspect, rx, ry);
    if (!drawing() || !finite({x, y, rx, ry}))
        return;
    // The radii are read back from the outline because a pen kept inside the figure moves it
    // inwards: radius 300 with a draw width of 3 (45 twips) is written as 277.5.
    const QRectF r = TwipFigures::ellipseOutline(*this, x, y, rx, ry);
    Element e{QStringLiteral("ellipse"),
              {{QStringLiteral("cx"), number(x)},
               {QStringLiteral("cy"), number(y)},
               {QStringLiteral("rx"), number(r.width() / 2)},
               {QStringLiteral("ry"), number(r.height() / 2)}}};
    fillAttribute(e.attributes, true);
    strokeAttributes(e.attributes, colour, false);
    elements_.push_back(std::move(e));
}

void SvgSurface::CircleArc(double x, double y, double radius, double colour, double start, double end,
                           double aspect)
{
    TwipFigures::Arc arc;
    // arcGeometry also does the check for finite values, and arc holds a result only when it
    // returns true.
    if (!drawing() || !TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    const double hx = arc.outline.width() / 2, hy = arc.outline.height() / 2;
    const auto point = [](const QPointF &p) { return number(p.x()) + QLatin1Char(' ') + number(p.y()); };
    // Sweep flag 0: counter-clockwise on the screen, where y grows downwards.
    const QString radii = number(std::fabs(hx)) + QLatin1Char(' ') + number(std::fabs(hy)) + QStringLiteral(" 0 0 0 ");
    // With a start line the path sets out from the centre, so that the radius and the arc form one
    // stroke with a proper join between them.
    QString d = arc.lineStart ? QStringLiteral("M ") + point(arc.centre) + QStringLiteral(" L ") + point(arc.from)
                              : QStringLiteral("M ") + point(arc.from);
    // Each arc command stays within half a turn, so a whole turn, whose ends
    // coincide, still draws.
    if (arc.span > kPi) {
        // The path is split half way along the arc. A start of 0 with three quarters of a turn
        // puts the middle point at 135 degrees and gives two arcs of 135 degrees each, which suits
        // the large-arc flag of 0 in radii. The sine is subtracted because y grows downwards.
        const double t = arc.start + arc.span / 2;
        d += QStringLiteral(" A ") + radii + point(QPointF(x + hx * std::cos(t), y - hy * std::sin(t)));
    }
    d += QStringLiteral(" A ") + radii + point(arc.to);
    // Z leads back to where the path began, which is the centre only if there was a start line. An
    // end line alone therefore needs its own line to the centre.
    if (arc.pie())
        d += QStringLiteral(" Z");
    else if (arc.lineEnd)
        d += QStringLiteral(" L ") + point(arc.centre);
    Element e{QStringLiteral("path"), {{QStringLiteral("d"), d}}};
    fillAttribute(e.attributes, arc.pie());
    strokeAttributes(e.attributes, colour, true);
    elements_.push_back(std::move(e));
}

bool SvgSurface::write(QIODevice &device, const QString &title) const
{
    QXmlStreamWriter w(&device);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("svg"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // A size without a unit is in CSS pixels, taken here as 15 twips each, while the viewBox stays
    // in twips so that the elements need no scaling. A surface 9000 twips wide shows 600 pixels
    // wide.
    w.writeAttribute(QStringLiteral("width"), number(width_ / 15.0));
    w.writeAttribute(QStringLiteral("height"), number(height_ / 15.0));
    w.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 ") + number(width_) + QLatin1Char(' ')
                                                    + number(height_));
    // The title is the one text that comes from the caller. Element names and attributes are built
    // in this class from fixed words, numbers and colours, so they skip xmlText.
    w.writeTextElement(QStringLiteral("title"), xmlText(title));
    // SVG paints in document order, so the background must come before the figures or it would
    // hide them.
    w.writeEmptyElement(QStringLiteral("rect"));
    w.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("width"), number(width_));
    w.writeAttribute(QStringLiteral("height"), number(height_));
    w.writeAttribute(QStringLiteral("fill"), colourText(backColor_));
    for (const Element &e : elements_) {
        // The writer adds attributes to the element begun last, so they must follow at once,
        // before the next element.
        w.writeEmptyElement(e.name);
        for (const auto &a : e.attributes)
            w.writeAttribute(a.first, a.second);
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The writer keeps its error state once a write has failed, so one check at the end covers all
    // the writes above.
    return w.hasError();
}

QByteArray SvgSurface::document(const QString &title) const
{
    QByteArray bytes;
    // The buffer works on bytes through a pointer, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, title);
    return bytes;
}
