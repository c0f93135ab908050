#pragma once
#include <QRectF>
#include <optional>
#include <string>
#include <vector>
#include "core/surface/Surface.h"

// A drawing surface that paints nothing and measures: the box, in twips,
// that each group's figures cover, pens included, with the geometry the
// painting surfaces use. Figures in invert mode (a drag outline) and the
// background leave no mark, as in every picture the program writes.
class BoundsSurface : public Surface {
public:
    BoundsSurface(double widthTwips, double heightTwips) : width_(widthTwips), height_(heightTwips) {}

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override { backColor_ = colour; }
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    // A bundle covers the box of its first and its last segment, whose ends
    // lie above and below all the others': a tail costs its bundles, not its fibres.
    bool takesBundles(double) const override { return true; }
    void LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour) override;
    void beginGroup(const FigureGroup &group) override;
    void endGroup() override { open_ = -1; }

    struct Group {
        std::string id, className, kind;
        int step = 0;
        std::optional<QRectF> bounds; // none when nothing of it was drawn
    };
    // In the order they were begun.
    std::vector<Group> groups;
    // What was drawn outside any group.
    std::optional<QRectF> ungrouped;

private:
    void cover(const QRectF &box);
    // The figure's own box widened by half the pen on every side.
    void coverStroked(const QRectF &box);

    double width_, height_;
    double backColor_ = 16777215.0;
    int open_ = -1;
};
