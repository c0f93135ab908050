/*
 * Works out in twips how a surface's settings shape its pen, fill and outlines, and paints figures
 * from that. The geometry functions depend only on their arguments, so a surface that writes
 * figures as text can use the same outlines as one that paints. The paint functions leave their
 * pen and brush set on the painter.
 */
#include "platform/TwipFigures.h"

#include <QPainter>
#include <cmath>

namespace TwipFigures {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
} // namespace

QColor toQColor(double colour)
{
    // Red is the low byte and blue the third, so 0xFF0000 is pure blue. Bits above these 24 are
    // dropped.
    const long v = long(colour) & 0xFFFFFF;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Widths below 1 count as 1, since a QPen of width 0 would be a hairline that ignores scaling.
double penTwips(const Surface &s) { return double(s.drawWidth() < 1 ? 1 : s.drawWidth()) * 15.0; }

double insideInset(const Surface &s)
{
    // A stroke is centred on its outline, so moving the outline in by half the pen keeps it within
    // the figure: width 4 is 60 twips, inset 30.
    return s.drawStyle() == DrawStyles::InsideSolid && s.drawWidth() > 1 ? penTwips(s) / 2 : 0.0;
}

bool filled(const Surface &s) { return s.fillStyle() == FillStyles::Solid; }

void radii(double radius, double aspect, double &rx, double &ry)
{
    // Radius 300 gives 150 by 300 at aspect 2, and 300 by 150 at aspect 0.5. The negated test
    // sends an aspect that is not a number here, making ry not finite.
    if (!(aspect > 1.0)) {
        rx = radius;
        ry = radius * aspect;
    } else {
        ry = radius;
        rx = radius / aspect;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
}

QRectF boxOutline(const Surface &s, const QRectF &box)
{
    const double h = insideInset(s);
    return h > 0 ? box.adjusted(h, h, -h, -h) : box;
}

QRectF ellipseOutline(const Surface &s, double cx, double cy, double rx, double ry)
{
    const double h = insideInset(s);
    return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry).adjusted(h, h, -h, -h);
}

bool arcGeometry(const Surface &s, double x, double y, double radius, double start, double end,
                 double aspect, Arc &out)
{
    double rx, ry;
    radii(radius, aspect, rx, ry);
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) || !std::isfinite(end)
        || !std::isfinite(x) || !std::isfinite(y))
        return false;
    Arc a;
    // A negative angle asks for a line from the centre to that end; its absolute value is the
    // angle.
    a.lineStart = start < 0;
    a.lineEnd = end < 0;
    a.start = std::fabs(start);
    const double a1 = std::fabs(end);
    // Brings the span above zero and up to a whole turn: from 270 to 90 degrees the difference of
    // -180 becomes 180, and equal angles give a full turn.
    double span = std::fmod(a1 - a.start, kTwoPi);
    if (span <= 0)
        span += kTwoPi;
    a.span = span;
    a.centre = QPointF(x, y);
    a.outer = QRectF(x - rx, y - ry, 2 * rx, 2 * ry);
    a.outline = ellipseOutline(s, x, y, rx, ry);
    const double erx = a.outline.width() / 2, ery = a.outline.height() / 2;
    a.from = QPointF(x + erx * std::cos(a.start), y - ery * std::sin(a.start));
    a.to = QPointF(x + erx * std::cos(a1), y - ery * std::sin(a1));
    out = a;
    return true;
}

QPen figurePen(const Surface &s, const QColor &ink)
{
    QPen pen(ink, penTwips(s));
    const bool wide = s.drawWidth() > 1;
    pen.setCapStyle(wide ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(wide ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

void paintLine(QPainter &p, const Surface &s, const QColor &ink, double x1, double y1, double x2,
               double y2)
{
    p.setPen(figurePen(s, ink));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void paintBox(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const QRectF &box)
{
    QPen pen = figurePen(s, ink);
    pen.setJoinStyle(Qt::MiterJoin);
    // The fill covers the whole box, not the inset outline, and goes first so that the stroke lies
    // on top.
    if (filled(s))
        p.fillRect(box, fill);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(boxOutline(s, box));
}

void paintEllipse(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill,
                  const QRectF &outline)
{
    p.setPen(figurePen(s, ink));
    p.setBrush(filled(s) ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawEllipse(outline);
}

void paintArc(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const Arc &arc)
{
    // Qt takes angles in sixteenths of a degree.
    const int qStart = int(std::lround(arc.start * 180.0 / kPi * 16.0));
    // A whole turn is 5760, and positive values run counter-clockwise, as in arcGeometry.
    const int qSpan = int(std::lround(arc.span * 180.0 / kPi * 16.0));
    p.setPen(figurePen(s, ink));
    if (arc.pie()) {
        p.setBrush(filled(s) ? QBrush(fill) : QBrush(Qt::NoBrush));
        p.drawPie(arc.outline, qStart, qSpan);
        return;
    }
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc.outline, qStart, qSpan);
    if (arc.lineStart)
        p.drawLine(arc.centre, arc.from);
    if (arc.lineEnd)
        p.drawLine(arc.centre, arc.to);
}

} // namespace TwipFigures
