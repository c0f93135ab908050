#pragma once
#include "render/Surface.h"

class QPainter;

// A drawing surface that paints straight onto a painter whose coordinates are
// twips of the surface (the caller sets any offset and scale), so that a
// printer or PDF receives vector figures. The device keeps the picture; each
// figure is clipped to the surface's area, unless the caller has clipped the
// painter to it already (a PDF writer takes a clip per figure slowly and
// writes it out each time). Invert mode draws nothing: it only shows a drag
// outline, and printers cannot invert what is beneath a figure.
class PainterSurface : public Surface {
public:
    enum class Clip { EachFigure, ByCaller };
    PainterSurface(QPainter &painter, double widthTwips, double heightTwips, Clip clip = Clip::EachFigure);

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override;
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

private:
    bool drawing() const { return drawMode_ != DrawModes::Invert; }
    void beginFigure();
    void endFigure();

    QPainter &painter_;
    double width_, height_;
    bool clipEach_;
    double backColor_ = 16777215.0;
};
