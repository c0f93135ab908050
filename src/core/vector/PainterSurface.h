#pragma once
#include <QLineF>
#include <QPen>
#include <QTransform>
#include <memory>
#include <vector>
#include "core/vector/RegionSurface.h"

class QPainter;

// A drawing surface that paints straight onto a painter whose coordinates are
// twips of the surface (the caller sets any offset and scale), so that a
// printer or PDF receives vector figures. The device keeps the picture; each
// figure is clipped to the surface's area. Invert mode draws nothing: it only
// shows a drag outline, and printers cannot invert what is beneath a figure.
class PainterSurface : public RegionSurface {
public:
    PainterSurface(QPainter &painter, double widthTwips, double heightTwips);

    // For a painter on an image at a whole number of pixels to 15 twips:
    // pens of an odd number of pixels run through pixel centres and even
    // ones along pixel edges, as on the board, so that straight lines stay
    // as sharp as there even when the painter anti-aliases.
    void setPixelAligned(bool aligned) { pixelAligned_ = aligned; }
    // On unless turned off: each figure is clipped to the surface's area,
    // as a board on a larger page needs. A device the picture's own size
    // clips by itself; off, no figure saves and restores the painter's
    // state, which a PDF would write out figure by figure.
    void setClipping(bool clipping) { clipping_ = clipping; }
    // Off unless set: a tail of thousands of fibres is filled as the region
    // its fibres cover at the picture's resolution, ratio times the board's
    // pixels (BundleRegion), rather than stroked fibre by fibre.
    void setBundleRegions(double ratio) { regionRatio_ = ratio; }
    // Puts back the transform the painter had, if pixel alignment moved it.
    ~PainterSurface() override;

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override;
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    bool takesBundles(double segments) const override;
    // A design drawn whole gives each heavy tail as only the pixels no later
    // tail covers at the region's resolution (TailCover).
    double coverRatio() const override;
    // A group's figures are all on the painter by the time it ends.
    void beginGroup(const FigureGroup &group) override;
    void endGroup() override;

private:
    bool drawing() const override { return drawMode_ != DrawModes::Invert; }
    void flushStrokes() override { drawLines(); }
    void flushRegion() override { drawRegion(); }
    double regionRatio() const override { return regionRatio_ > 0 ? regionRatio_ : 1.0; }
    // pen: the pixels across the figure's pen, which pixel alignment
    // follows; 0 for a figure without one.
    void beginFigure(int pen);
    int penPixels() const;
    void endFigure();
    // Draws the segments kept back, or the region.
    void drawLines();
    void drawRegion();
    void drawKept()
    {
        drawLines();
        drawRegion();
    }

    QPainter &painter_;
    double backColor_ = 16777215.0;
    bool pixelAligned_ = false;
    bool clipping_ = true;
    QTransform base_;      // the painter's transform when the surface was made
    bool shifted_ = false; // moved for odd pens, without clipping
    // Consecutive segments in one pen, drawn in one call when another
    // figure, a group's end or a pen of another colour or width comes: a
    // renderer draws thousands in a row, and a painter's call costs more
    // than a segment.
    std::vector<QLineF> lines_;
    QPen linePen_;
    int linePixels_ = 1;
    double regionRatio_ = 0;
};
