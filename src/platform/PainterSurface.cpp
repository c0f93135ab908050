/*
 * Turns drawing calls into painter calls: a figure is skipped in invert mode or when its geometry
 * is not finite, and otherwise painted by TwipFigures between beginFigure and endFigure. These two
 * must stay paired, with no return between them, because they save and restore the painter's
 * state. Colours come with the call or from the surface's current settings, so a changed setting
 * affects later figures only.
 */
#include "platform/PainterSurface.h"

#include <QPainter>
#include <cmath>

#include "platform/TwipFigures.h"

PainterSurface::PainterSurface(QPainter &painter, double widthTwips, double heightTwips, Clip clip)
    : painter_(painter), width_(widthTwips), height_(heightTwips), clipEach_(clip == Clip::EachFigure)
{
}

void PainterSurface::beginFigure()
{
    if (!clipEach_)
        return;
    painter_.save();
    // Intersecting keeps a clip the caller has set; replacing it would let figures paint outside
    // that one.
    painter_.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
}

void PainterSurface::endFigure()
{
    if (clipEach_)
        painter_.restore();
}

void PainterSurface::setBackColor(double colour)
{
    backColor_ = colour;
    beginFigure();
    painter_.fillRect(QRectF(0, 0, width_, height_), TwipFigures::toQColor(colour));
    endFigure();
}

void PainterSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    beginFigure();
    TwipFigures::paintLine(painter_, *this, TwipFigures::toQColor(colour), x1, y1, x2, y2);
    endFigure();
}

void PainterSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    beginFigure();
    // The corners may come in any order; normalized() swaps them as needed, since an inset on a
    // negative width would push the sides outwards.
    TwipFigures::paintBox(painter_, *this, TwipFigures::toQColor(colour), TwipFigures::toQColor(fillColor_),
                          QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    endFigure();
}

void PainterSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    // Worked out before the check, so that an aspect that is not a number is caught through ry.
    TwipFigures::radii(radius, aspect, rx, ry);
    if (!drawing() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    beginFigure();
    TwipFigures::paintEllipse(painter_, *this, TwipFigures::toQColor(colour), TwipFigures::toQColor(fillColor_),
                              TwipFigures::ellipseOutline(*this, x, y, rx, ry));
    endFigure();
}

void PainterSurface::CircleArc(double x, double y, double radius, double colour, double start, double end,
                               double aspect)
{
    TwipFigures::Arc arc;
    if (!drawing() || !TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    beginFigure();
    TwipFigures::paintArc(painter_, *this, TwipFigures::toQColor(colour), TwipFigures::toQColor(fillColor_), arc);
    endFigure();
}
