#pragma once
// Helpers shared by the benchmarks: surfaces that draw nothing or record what
// they are asked to draw, a step list that keeps nothing, and designs built
// the way the program records them.
#include <QImage>
#include <vector>

#include "design/StepTable.h"
#include "render/Surface.h"

// Draws nothing: what is left of a redraw is the work outside the raster.
class NullSurface : public Surface {
public:
    NullSurface(double w = 4500, double h = 3000) : w_(w), h_(h) {}
    void Line(double, double, double, double, double) override { ++calls; }
    void LineBox(double, double, double, double, double) override { ++calls; }
    void Circle(double, double, double, double, double) override { ++calls; }
    void CircleArc(double, double, double, double, double, double, double) override { ++calls; }
    void setBackColor(double c) override { back_ = c; }
    double backColor() const override { return back_; }
    double ScaleWidth() const override { return w_; }
    double ScaleHeight() const override { return h_; }
    long calls = 0;

private:
    double w_, h_, back_ = 16777215.0;
};

// One drawing call with the surface state it was made in.
struct Figure {
    enum Kind { Line, Box, Circle, Arc, Back } kind;
    double a[7];
    int mode, width, style, fillStyle;
    double fillColour;
};

// Keeps every call, to replay it straight with QPainter or through a surface.
class RecordingSurface : public Surface {
public:
    RecordingSurface(double w = 4500, double h = 3000) : w_(w), h_(h) {}
    void Line(double x1, double y1, double x2, double y2, double c) override;
    void LineBox(double x1, double y1, double x2, double y2, double c) override;
    void Circle(double x, double y, double r, double c, double aspect) override;
    void CircleArc(double x, double y, double r, double c, double s, double e, double aspect) override;
    void setBackColor(double c) override;
    double backColor() const override { return back_; }
    double ScaleWidth() const override { return w_; }
    double ScaleHeight() const override { return h_; }
    std::vector<Figure> figures;

private:
    void add(Figure::Kind k, std::initializer_list<double> v);
    double w_, h_, back_ = 16777215.0;
};

// Replays figures through any surface (state included).
void replay(const std::vector<Figure> &figures, Surface &s);
// The same figures drawn straight with one QPainter on an image of the
// board's size, as the image surface would draw them: the raster limit.
void paintStraight(const std::vector<Figure> &figures, QImage &image);

class NullList : public StepList {
public:
    void AddItem(const char *) override { ++count_; }
    int ListCount() const override { return count_; }
    void setListIndex(int) override {}
    void clear() { count_ = 0; }

private:
    int count_ = 0;
};

// Steps as the program records them on the standard 4500 x 3000 board:
// hackles and bodies on the shank, tails at its bend end, in turn.
std::vector<STEPREC> mixedSteps(int n);
// A hackle across the whole shank at fibre spacing 1.
STEPREC wholeShankHackle();
// The shared tool parameters, colour and units at their start-up values.
void startValues();
// Puts the steps into slot 0 as the current design.
void loadDesign(const std::vector<STEPREC> &steps);
