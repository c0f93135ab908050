#pragma once
#include <QRect>
#include <QWidget>
#include <cmath>

// The program lays its windows out in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
// Places a control at its twip place and size within its parent.
inline void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}
