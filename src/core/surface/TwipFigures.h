#pragma once
#include <QColor>
#include <initializer_list>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include "core/surface/Surface.h"

class QPainter;

// Geometry and painting of the surface figures in twips, shared by the image,
// painter and SVG surfaces so that every one of them draws the same shapes.
namespace TwipFigures {

// Whether every value is a finite number: figures with any other draw nothing.
bool allFinite(std::initializer_list<double> values);

// Colour value (red + 256 green + 65536 blue) as a QColor.
QColor toQColor(double colour);

// Pen width in twips: 15 per pixel of DrawWidth, at least one pixel.
double penTwips(const Surface &s);
// Whether a wide pen stays inside box and ellipse outlines (DrawStyle 6
// with DrawWidth above 1).
bool keptInside(const Surface &s);
bool filled(const Surface &s);

// Horizontal and vertical radii (never negative) from a radius and an aspect.
void radii(double radius, double aspect, double &rx, double &ry);

// The rectangle a box's outline is stroked along.
QRectF boxOutline(const Surface &s, const QRectF &box);
// The rectangle an ellipse's outline is stroked along.
QRectF ellipseOutline(const Surface &s, double cx, double cy, double rx, double ry);

// An arc or pie, resolved: absolute angles, the span counter-clockwise and
// the radius lines that negative angles ask for.
struct Arc {
    QPointF centre;
    QRectF outer;     // the whole ellipse
    QRectF outline;   // the ellipse the arc is stroked along
    double start = 0; // radians in [0, 2 pi), counter-clockwise on screen
    double span = 0;  // in (0, 2 pi]
    QPointF from, to; // the arc's ends on the outline
    bool lineStart = false, lineEnd = false;
    bool pie() const { return lineStart && lineEnd; }
};
// Returns true on success; false, leaving out alone, when an input is not finite.
bool arcGeometry(const Surface &s, double x, double y, double radius, double start, double end, double aspect,
                 Arc &out);

// The pen a figure is outlined with, in the given ink.
QPen figurePen(const Surface &s, const QColor &ink);
// A segment in the pen; one whose ends coincide is a dot of the pen's size.
void paintSegment(QPainter &p, const QPen &pen, const QPointF &a, const QPointF &b);

// Painting on a painter whose coordinates are twips. ink and fill are the
// colours to use (an invert mask passes white for both).
void paintLine(QPainter &p, const Surface &s, const QColor &ink, double x1, double y1, double x2, double y2);
void paintBox(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const QRectF &box);
void paintEllipse(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const QRectF &outline);
void paintArc(QPainter &p, const Surface &s, const QColor &ink, const QColor &fill, const Arc &arc);

// The same with the outline pen (figurePen) and the fill brush made by the
// caller, who may keep them from one figure to the next.
void paintLine(QPainter &p, const QPen &pen, double x1, double y1, double x2, double y2);
// A box's pen has mitred corners whatever figurePen gives.
void paintBox(QPainter &p, const Surface &s, const QPen &pen, const QBrush &fill, const QRectF &box);
void paintEllipse(QPainter &p, const Surface &s, const QPen &pen, const QBrush &fill, const QRectF &outline);
void paintArc(QPainter &p, const Surface &s, const QPen &pen, const QBrush &fill, const Arc &arc);

} // namespace TwipFigures
