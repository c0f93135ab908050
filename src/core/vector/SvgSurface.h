#pragma once
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include "core/vector/RegionSurface.h"
#include "core/vector/SvgWriter.h"
#include "core/surface/Surface.h"

class QIODevice;

// A drawing surface that writes an SVG document to a device as it is drawn,
// in twips (viewBox 0 0 ScaleWidth ScaleHeight), in drawing order: each box,
// ellipse and arc an element, and the segments of consecutive lines that
// share colour and width one path of "M x y L x y" pairs, a pair a segment.
// A tail of thousands of fibres is one filled path instead, the outline of
// the pixels its fibres cover at the picture's resolution (BundleRegion).
// Nothing is kept but the path being written, however large the picture.
//
// The document starts with its title, whatever the caller adds after it
// (its metadata), and the background, as BackColor is when the first figure
// comes; setting the background colour later covers everything drawn so
// far, as it clears a board. Groups of figures become <g> elements. Invert mode draws nothing
// here: it only ever shows a drag outline, which is drawn twice to leave the
// picture as it was, and an SVG cannot invert what lies beneath a figure.
class SvgSurface : public RegionSurface {
public:
    using Head = std::function<void(SvgWriter &)>;
    SvgSurface(QIODevice &device, double widthTwips, double heightTwips, const QString &title,
               double backColour = 16777215.0, Head head = Head());
    // The figures alone, background first, written where the writer stands
    // inside a document someone else writes (a board among others on a
    // page); finish() then ends only what the surface opened. Its groups
    // and background are named by class, since ids would repeat.
    SvgSurface(SvgWriter &into, double widthTwips, double heightTwips, double backColour = 16777215.0);
    // Ends the document if finish() has not.
    ~SvgSurface() override;

    // Before anything is drawn: the document shows only this part of the
    // surface (its viewBox, in twips), at scale times its pixel size. The
    // whole surface at its own size unless this is called.
    void showArea(const QRectF &area, double scale);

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
    void beginGroup(const FigureGroup &group) override;
    void endGroup() override;

    // Writes elements of the caller's own between the figures drawn so far
    // and those to come, outside any group (a veil over a board's past).
    void insert(const std::function<void(SvgWriter &)> &write);

    // Ends the document and hands the rest to the device. Returns true on
    // success: the device took every byte. Drawing afterwards adds nothing.
    bool finish();

    // A number as written: at most three decimals, no trailing zeros.
    static QString number(double v) { return SvgWriter::numberText(v); }
    // Colour value as "#rrggbb".
    static QString colourText(double colour);

private:
    bool drawing() const override { return drawMode_ != DrawModes::Invert && !finished_; }
    void flushStrokes() override { endLines(); }
    void flushRegion() override { writeRegion(); }
    // At the resolution the document is shown at.
    double regionRatio() const override { return scale_; }
    // Writes the document's start the first time anything is drawn.
    void begin();
    // Starts a figure's element, ending the path being written.
    void figure(const char *name);
    void background();
    // Ends the figure being written: the path of lines, or the region.
    void endPath();
    void endLines();
    void writeRegion();
    void stroke(double colour, int width, bool caps);
    void fill(bool closed);

    std::unique_ptr<SvgWriter> own_; // a document's own writer; none for a fragment
    SvgWriter &out_;
    QRectF area_;
    double scale_ = 1;
    double backColor_;
    QString title_;
    Head head_;
    bool begun_ = false, finished_ = false;
    bool backgroundWritten_ = false, groupOpen_ = false;
    // The path that consecutive lines of one colour and width extend.
    struct Path {
        bool open = false;
        unsigned colour = 0; // as written
        double value = 0;    // as given
        int width = 1;
    } path_;
};
