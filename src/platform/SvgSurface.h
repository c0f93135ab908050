#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>
#include "render/Surface.h"

class QIODevice;

// A drawing surface that records its figures as SVG elements, one element per
// drawing call in drawing order, in twips (viewBox 0 0 ScaleWidth ScaleHeight).
// Setting the background colour starts the picture again, as it clears a
// board. Invert mode draws nothing here: it only ever shows a drag outline,
// which is drawn twice to leave the picture as it was, and an SVG cannot
// invert what lies beneath a figure.
class SvgSurface : public Surface {
public:
    SvgSurface(double widthTwips, double heightTwips, double backColour = 16777215.0);

    void Line(double x1, double y1, double x2, double y2, double colour) override;
    void LineBox(double x1, double y1, double x2, double y2, double colour) override;
    void Circle(double x, double y, double radius, double colour, double aspect = 1.0) override;
    void CircleArc(double x, double y, double radius, double colour, double start, double end,
                   double aspect = 1.0) override;
    void setBackColor(double colour) override;
    double backColor() const override { return backColor_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

    // The document with the title; returns true when the device failed.
    bool write(QIODevice &device, const QString &title) const;
    QByteArray document(const QString &title) const;

    // A number as written: at most three decimals, no trailing zeros.
    static QString number(double v);
    // Colour value as "#rrggbb".
    static QString colourText(double colour);

private:
    using Attributes = std::vector<std::pair<QString, QString>>;
    struct Element {
        QString name;
        Attributes attributes;
    };
    bool drawing() const { return drawMode_ != DrawModes::Invert; }
    void strokeAttributes(Attributes &a, double colour, bool caps) const;
    void fillAttribute(Attributes &a, bool closed) const;

    double width_, height_;
    double backColor_;
    std::vector<Element> elements_;
};
