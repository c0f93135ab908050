/*
 * Paints figures given in twips through a QPainter, holding back only what batches well. Segments
 * wait in lines_ and bundles in the inherited region, and at most one of the two holds anything:
 * Line draws the region before it keeps a segment, and the base class flushes the strokes before
 * it adds to the region. That keeps the drawing order. Other figures, group edges and a new
 * background draw both first. Every paint call runs between beginFigure and endFigure, which
 * handle clip and pixel shift.
 */
#include "core/vector/PainterSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "core/surface/TwipFigures.h"

PainterSurface::PainterSurface(QPainter &painter, double widthTwips, double heightTwips)
    : RegionSurface(widthTwips, heightTwips), painter_(painter), base_(painter.worldTransform())
{
}

PainterSurface::~PainterSurface()
{
    // Kept figures can only be drawn while the painter is active, so the surface must be destroyed
    // before QPainter::end() or its last lines are lost.
    if (!painter_.isActive())
        return;
    drawKept();
    if (shifted_)
        painter_.setWorldTransform(base_);
}

void PainterSurface::drawLines()
{
    if (lines_.empty())
        return;
    // The width stored with the batch counts here, as drawWidth_ may have changed since.
    beginFigure(linePixels_);
    painter_.setPen(linePen_);
    painter_.drawLines(lines_.data(), int(lines_.size()));
    endFigure();
    lines_.clear();
}

bool PainterSurface::takesBundles(double segments) const
{
    return regionRatio_ > 0 && drawing() && drawWidth_ <= 1 && BundleRegion::cheaperThan(segments);
}

double PainterSurface::coverRatio() const { return regionRatio_; }

void PainterSurface::drawRegion()
{
    if (!hasRegion())
        return;
    QPainterPath path;
    // The default odd-even rule would leave a gap where two outlines overlap; winding fills it
    // when both run the same way round.
    path.setFillRule(Qt::WindingFill);
    region().take(std::numeric_limits<std::size_t>::max(), [&path](const BundleRegion::Outlines &outlines) {
        for (const std::vector<QPointF> &corners : outlines) {
            path.moveTo(corners.front());
            for (std::size_t i = 1; i < corners.size(); ++i)
                path.lineTo(corners[i]);
            path.closeSubpath();
        }
    });
    if (path.isEmpty())
        return;
    // Along the pixels' edges, whatever the pen: no shift for odd pens.
    beginFigure(0);
    painter_.fillPath(path, TwipFigures::toQColor(region().colour()));
    endFigure();
}

void PainterSurface::beginGroup(const FigureGroup &) { drawKept(); }

void PainterSurface::endGroup() { drawKept(); }

int PainterSurface::penPixels() const { return drawWidth_ < 1 ? 1 : drawWidth_; }

void PainterSurface::beginFigure(int pen)
{
    // Half a pixel of 15 twips: a one-pixel pen at x = 30 would cover 22.5 to 37.5, half of two
    // pixels, but shifted it covers 30 to 45, exactly one.
    const bool shift = pixelAligned_ && pen % 2 != 0;
    if (clipping_) {
        painter_.save();
        painter_.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
        if (shift)
            painter_.translate(7.5, 7.5);
    } else if (shift != shifted_) {
        // The shift applies in twips, before base_ scales it. It stays on after endFigure, so a
        // run of figures with equal shift sets the transform once.
        painter_.setWorldTransform(shift ? QTransform::fromTranslate(7.5, 7.5) * base_ : base_);
        shifted_ = shift;
    }
}

void PainterSurface::endFigure()
{
    if (clipping_)
        painter_.restore();
}

void PainterSurface::setBackColor(double colour)
{
    backColor_ = colour;
    drawKept();
    beginFigure(0);
    painter_.fillRect(QRectF(0, 0, width_, height_), TwipFigures::toQColor(colour));
    endFigure();
}

void PainterSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    drawRegion();
    const QColor ink = TwipFigures::toQColor(colour);
    if (!lines_.empty() && (linePen_.color() != ink || linePixels_ != penPixels()))
        drawLines();
    if (lines_.empty()) {
        linePen_ = TwipFigures::figurePen(*this, ink);
        linePixels_ = penPixels();
    }
    // A segment whose ends coincide is a dot of the pen's size.
    if (x1 == x2 && y1 == y2) {
        // Painted ahead of any kept lines, which by now share its colour and width, so the order
        // cannot show.
        beginFigure(linePixels_);
        TwipFigures::paintSegment(painter_, linePen_, QPointF(x1, y1), QPointF(x2, y2));
        endFigure();
        return;
    }
    lines_.emplace_back(x1, y1, x2, y2);
}

void PainterSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    if (!drawing() || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    drawKept();
    // Only after drawKept, which opens and ends figures of its own with another pen's shift.
    beginFigure(penPixels());
    TwipFigures::paintBox(painter_, *this, TwipFigures::toQColor(colour), TwipFigures::toQColor(fillColor_),
                          QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    endFigure();
}

void PainterSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    TwipFigures::radii(radius, aspect, rx, ry);
    // Testing rx and ry also catches a radius or aspect that is not finite.
    if (!drawing() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    drawKept();
    beginFigure(penPixels());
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
    drawKept();
    beginFigure(penPixels());
    TwipFigures::paintArc(painter_, *this, TwipFigures::toQColor(colour), TwipFigures::toQColor(fillColor_), arc);
    endFigure();
}
