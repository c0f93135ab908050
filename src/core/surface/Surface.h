#pragma once
// The drawing surface every renderer paints through: the board, the dialog
// previews, the colour swatches, a recording surface in tests and exports.
// Coordinates are twips from the inner top-left corner, y growing downwards.
// A colour is red + 256 * green + 65536 * blue.
#include <cstddef>
#include <limits>
#include <memory>

namespace DrawModes {
constexpr int CopyPen = 13;
constexpr int Invert = 6;
} // namespace DrawModes
namespace FillStyles {
constexpr int Solid = 0;
constexpr int Transparent = 1;
} // namespace FillStyles
namespace DrawStyles {
constexpr int Solid = 0;
constexpr int InsideSolid = 6; // wide pens stay inside box and ellipse outlines
} // namespace DrawStyles

// Segments that share the abscissae of their two ends: segment i runs from
// (xa, ya) to (xb, yb) as ends(i) gives them, and neither ordinate ever
// decreases as i grows (a tail's straight fibres, or one segment of each of
// its curved fibres).
class SegmentBundle {
public:
    virtual ~SegmentBundle() = default;
    virtual void ends(int i, double &ya, double &yb) const = 0;
    // How far at most ya and yb move from one segment to the next; infinite
    // when not known.
    virtual void largestSteps(double &ya, double &yb) const { ya = yb = std::numeric_limits<double>::infinity(); }
};

class Surface;

// A tail's fibres as the bundles they make, able to draw them again: a
// surface may keep them and draw them later, elsewhere or in another order
// (core/raster/TailCover works a design's tails out from the last back).
class FibreBundles {
public:
    FibreBundles(double segments, double colour) : segments_(segments), colour_(colour) {}
    virtual ~FibreBundles() = default;
    // Draws every bundle on the surface (LineBundle), in the colour.
    virtual void drawOn(Surface &surface) const = 0;
    virtual std::unique_ptr<FibreBundles> copy() const = 0;
    // Whether the other's bundles are these, whatever their colours: then
    // they paint the same pixels. shape() is equal for such bundles.
    virtual bool sameShape(const FibreBundles &other) const = 0;
    virtual std::size_t shape() const = 0;
    // How many segments the fibres make drawn one by one on the surface the
    // bundles were made for.
    double segments() const { return segments_; }
    double colour() const { return colour_; }

private:
    double segments_, colour_;
};

// What a surface that takes a whole design's heavy tails from a plan (one
// worked out for it beforehand, core/raster/TailCover) draws them from.
class TailCover;

// Figures that belong together: the grid, the hook, one step of a design.
// Surfaces that keep a document's structure (SVG) group them; the others
// draw them as any figures.
struct FigureGroup {
    const char *id = nullptr;        // "grid", "hook"
    const char *className = nullptr; // "step"
    int step = 0;                    // a step's number among the live steps, from 1
    const char *kind = nullptr;      // a step's element: "hackle", "body", "tail"
};

class Surface {
public:
    virtual ~Surface() = default;

    // Segment from (x1, y1) to (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2, double colour) = 0;
    // Box with corners (x1, y1) and (x2, y2): outline in the colour, inside
    // filled with FillColor when FillStyle is solid.
    virtual void LineBox(double x1, double y1, double x2, double y2, double colour) = 0;
    // Whole ellipse. aspect = vertical radius / horizontal radius; radius is
    // the horizontal radius when aspect <= 1, the vertical one above 1.
    virtual void Circle(double x, double y, double radius, double colour, double aspect = 1.0) = 0;
    // Arc from start to end (radians, counter-clockwise on screen, 0 at three
    // o'clock). A negative angle adds a radius line to that end; both
    // negative make a closed pie, filled like a box.
    virtual void CircleArc(double x, double y, double radius, double colour, double start, double end,
                           double aspect = 1.0) = 0;

    // Clears the whole surface to the colour.
    virtual void setBackColor(double colour) = 0;
    virtual double backColor() const = 0;

    virtual void setDrawMode(int mode) { drawMode_ = mode; }
    int drawMode() const { return drawMode_; }
    virtual void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    int drawWidth() const { return drawWidth_; }
    virtual void setDrawStyle(int style) { drawStyle_ = style; }
    int drawStyle() const { return drawStyle_; }
    virtual void setFillColor(double colour) { fillColor_ = colour; }
    double fillColor() const { return fillColor_; }
    virtual void setFillStyle(int style) { fillStyle_ = style; }
    int fillStyle() const { return fillStyle_; }

    // Inner size in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // The device pixel a point falls on, on a surface whose segments, as it
    // is set now, paint what the pixels of their two ends alone decide, and
    // paint the same picture however often they are drawn. Renderers use it
    // to leave out strokes that could paint nothing new. Returns true on
    // success; false where that does not hold.
    virtual bool pixelOf(double x, double y, long long &px, long long &py) const
    {
        (void)x, (void)y, (void)px, (void)py;
        return false;
    }
    // Segments first..last of a bundle, in one colour, on a surface for which
    // pixelOf() or takesBundles() holds: the pixels drawing each of them with
    // Line would paint, in whatever order and however the surface finds them.
    virtual void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour)
    {
        for (int i = first; i <= last; ++i) {
            double ya, yb;
            bundle.ends(i, ya, yb);
            Line(xa, ya, xb, yb, colour);
        }
    }

    // A tail's fibres together, on a surface for which pixelOf() or
    // takesBundles() holds: the same pixels as drawing each bundle in turn,
    // which is what it does unless the surface has them from a plan.
    virtual void drawFibres(const FibreBundles &fibres) { fibres.drawOn(*this); }

    // The picture's pixels to a board pixel at which the surface would take
    // a whole design's heavy tails from a plan of what each of them leaves
    // to be seen (TailCover); 0 when it draws them as they come. The design
    // drawn whole (renderDesign) makes the plan and hands it over for the
    // drawing, then takes it back (nullptr).
    virtual double coverRatio() const { return 0; }
    virtual void useCover(TailCover *cover) { (void)cover; }

    // Whether the surface takes a tail's fibres as bundles (LineBundle),
    // given the segments they would be one by one, on a surface where
    // pixelOf() does not hold: a surface that only measures or counts, or
    // one that draws a bundle as the region it covers once that costs less
    // than its segments. Its pictures then look the same at their own
    // resolution, and only ever differ where that saves work.
    virtual bool takesBundles(double segments) const
    {
        (void)segments;
        return false;
    }

    // Brackets the figures of one group; groups do not nest.
    virtual void beginGroup(const FigureGroup &group) { (void)group; }
    virtual void endGroup() {}

protected:
    int drawMode_ = DrawModes::CopyPen;
    int drawWidth_ = 1;
    int drawStyle_ = DrawStyles::Solid;
    double fillColor_ = 0;
    int fillStyle_ = FillStyles::Transparent;
};

// The step list of the window a surface belongs to, for renderers that list
// what they drew. Only design windows have one.
class StepList {
public:
    virtual ~StepList() = default;
    // Lists the element being drawn, for the step that the drawing records.
    virtual void AddItem(const char *text) = 0;
    // Lists a stored step, by its row in the design's step table. A stored
    // step that draws nothing is not listed, so an item's place in the list
    // need not tell its row.
    virtual void AddItemOfRow(const char *text, int row)
    {
        (void)row;
        AddItem(text);
    }
    virtual int ListCount() const = 0;
    virtual void setListIndex(int index) = 0;
    // Empties the list before it is listed again. A list that keeps nothing
    // has nothing to empty.
    virtual void Clear() {}
    // Bracket a rebuild of the whole list, so that a list on screen takes its
    // items at once instead of laying itself out and repainting per item.
    virtual void beginRebuild() {}
    virtual void endRebuild() {}
};

// What the step list shows for a deleted step; each element has its own
// text for a live one (core/elements/Element.h).
namespace StepTexts {
inline constexpr char Deleted[] = "DELETE";
} // namespace StepTexts
// Lists a step that was drawn and selects it, as the last line.
inline void listStep(StepList &list, const char *text)
{
    list.AddItem(text);
    list.setListIndex(list.ListCount() - 1);
}
inline void listStoredStep(StepList &list, const char *text, int row)
{
    list.AddItemOfRow(text, row);
    list.setListIndex(list.ListCount() - 1);
}

// What a renderer needs of a design window: its board and its step list.
struct DesignCanvas {
    Surface &board;
    StepList &list;
};

// Colour value from components, and back.
inline double rgbColour(int r, int g, int b) { return double(r) + 256.0 * g + 65536.0 * b; }

// PALETTE16 entries by number (0 black, 7 light grey, 8 dark grey, 15 white...).
double PALETTE16(int number);
