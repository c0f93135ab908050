/*
 * Turns a surface's figures into Qt geometry and paints them, reading pen width, draw style and
 * fill style from the surface. The radii and outline helpers find where a stroke runs,
 * arcGeometry() resolves an arc, and the paint functions stroke and fill the result. Overloads
 * that take ink and fill colours build the pen and brush, then hand over to those that take them
 * ready made. The painter's own pen and brush may be left changed afterwards.
 */
#include "core/surface/TwipFigures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TwipFigures {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;
} // namespace

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

QColor toQColor(double colour)
{
    // Anything that is not a plain colour value (negative, huge, not a number) shows black.
    const uint32_t v = colour >= 0 && colour < 4294967296.0 ? uint32_t(colour) & 0xFFFFFFu : 0u;
    // Red sits in the lowest byte, so 255 is pure red and 65280 pure green.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

double penTwips(const Surface &s) { return double(s.drawWidth() < 1 ? 1 : s.drawWidth()) * 15.0; }

bool keptInside(const Surface &s) { return s.drawStyle() == DrawStyles::InsideSolid && s.drawWidth() > 1; }

bool filled(const Surface &s) { return s.fillStyle() == FillStyles::Solid; }

void radii(double radius, double aspect, double &rx, double &ry)
{
    // Written as a negation so that an aspect that is not a number lands here and makes ry not a
    // number too, which callers can test for. Radius 100 with aspect 2 gives rx 50 and ry 100;
    // with aspect 0.5, rx 100 and ry 50.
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
    if (!keptInside(s))
        return box;
    // Never further in than the middle: a box narrower than the pen
    // collapses to its centre line.
    const double h = std::min(penTwips(s) / 2, std::min(box.width(), box.height()) / 2);
    // A draw width of 3 is a pen of 45 twips, so each side of a large enough box moves in by 22.5
    // and the stroke's outer edge meets the box.
    return box.adjusted(h, h, -h, -h);
}

QRectF ellipseOutline(const Surface &s, double cx, double cy, double rx, double ry)
{
    QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
    if (keptInside(s)) {
        // Capped at the smaller radius, so a thin ellipse shrinks to a line instead of turning
        // inside out: radii 10 and 50 under a 45-twip pen move in by 10, not 22.5.
        const double h = std::min(penTwips(s) / 2, std::min(rx, ry));
        r = r.adjusted(h, h, -h, -h);
    }
    return r;
}

bool arcGeometry(const Surface &s, double x, double y, double radius, double start, double end, double aspect, Arc &out)
{
    double rx, ry;
    radii(radius, aspect, rx, ry);
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(x)
        || !std::isfinite(y))
        return false;
    Arc a;
    // The signs must be read before fabs drops them below. An angle of zero, even a negative zero,
    // asks for no radius line.
    a.lineStart = start < 0;
    a.lineEnd = end < 0;
    // Angles beyond a full turn turn further; folded once, never stepped.
    a.start = std::fmod(std::fabs(start), kTwoPi);
    const double a1 = std::fmod(std::fabs(end), kTwoPi);
    a.span = a1 - a.start;
    // An arc from 5 to 1 radians has a difference of -4 and becomes a span of about 2.28 through
    // angle 0; equal angles give a full turn.
    if (a.span <= 0)
        a.span += kTwoPi;
    a.centre = QPointF(x, y);
    a.outer = QRectF(x - rx, y - ry, 2 * rx, 2 * ry);
    a.outline = ellipseOutline(s, x, y, rx, ry);
    // The ends are taken on the outline, which may be inset, so that radius lines meet the stroke
    // and not the outer ellipse. The sine is subtracted because y grows downwards.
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

void paintSegment(QPainter &p, const QPen &pen, const QPointF &a, const QPointF &b)
{
    // A segment whose ends coincide is a dot of the pen's size, which a
    // painter would otherwise leave out at some pen widths.
    if (a == b) {
        const double w = pen.widthF();
        // The dot is a square centred on the point: a 15-twip pen at (100, 100) fills from 92.5 to
        // 107.5 both ways.
        p.fillRect(QRectF(a.x() - w / 2, a.y() - w / 2, w, w), pen.color());
        return;
    }
    p.setPen(pen);
    p.drawLine(a, b);
}

void paintLine(QPainter &p, const Surface &s, const QColor &ink, double x1, double y1, double x2, double y2)
{
    paintLine(p, figurePen(s, ink), x1, y1, x2, y2);
}

void paintLine(QPainter &p, const QPen &pen, double x1, double y1, double x2, double y2)
{
    paintSegment(p, pen, QPointF(x1, y1), QPointF(x2, y2));
}

void paintBox(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const QRectF &box)
{
    paintBox(p, s, figurePen(s, ink), QBrush(fill), box);
}

void paintBox(QPainter &p, const Surface &s, const QPen &outlinePen, const QBrush &fill, const QRectF &box)
{
    // Copied only when the join differs (wide pens round theirs).
    const QPen mitred = [&] {
        if (outlinePen.joinStyle() == Qt::MiterJoin)
            return outlinePen;
        QPen pen = outlinePen;
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }();
    // A box without width or height is the line (or dot) it collapses to.
    if (box.width() == 0 || box.height() == 0) {
        // A collapsed box is neither filled nor inset, whatever the surface's styles.
        paintSegment(p, mitred, box.topLeft(), box.bottomRight());
        return;
    }
    // The fill takes the whole box, not the inset outline, and comes first so that the stroke lies
    // over it.
    if (filled(s))
        p.fillRect(box, fill.color());
    p.setPen(mitred);
    p.setBrush(Qt::NoBrush);
    p.drawRect(boxOutline(s, box));
}

void paintEllipse(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const QRectF &outline)
{
    paintEllipse(p, s, figurePen(s, ink), QBrush(fill), outline);
}

void paintEllipse(QPainter &p, const Surface &s, const QPen &pen, const QBrush &fill, const QRectF &outline)
{
    p.setPen(pen);
    if (filled(s))
        p.setBrush(fill);
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(outline);
}

void paintArc(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const Arc &arc)
{
    paintArc(p, s, figurePen(s, ink), QBrush(fill), arc);
}

void paintArc(QPainter &p, const Surface &s, const QPen &pen, const QBrush &fill, const Arc &arc)
{
    // Qt takes angles in sixteenths of a degree.
    const int qStart = int(std::lround(arc.start * kDegreesPerRadian * 16.0));
    // A quarter turn comes to 1440 and a full one to 5760. Qt also counts positive spans
    // counter-clockwise, so the sign needs no change.
    const int qSpan = int(std::lround(arc.span * kDegreesPerRadian * 16.0));
    p.setPen(pen);
    if (arc.pie()) {
        if (filled(s))
            p.setBrush(fill);
        else
            p.setBrush(Qt::NoBrush);
        p.drawPie(arc.outline, qStart, qSpan);
        return;
    }
    // An open arc is not filled, even when the fill style is solid; a single negative angle adds
    // just its own radius line.
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc.outline, qStart, qSpan);
    if (arc.lineStart)
        p.drawLine(arc.centre, arc.from);
    if (arc.lineEnd)
        p.drawLine(arc.centre, arc.to);
}

} // namespace TwipFigures
