#pragma once
// Comparing pictures: pixel for pixel, within a tolerance, or on average.
#include <QImage>
#include <QString>

// Empty when both images are equal pixel for pixel; otherwise what differs.
QString imageDifference(const QImage &actual, const QImage &expected);
// Pixels whose colours differ by more than tolerance in some channel.
int differingPixels(const QImage &a, const QImage &b, int tolerance);
// Mean absolute difference per channel, alpha included, 0..255.
double meanDifference(const QImage &a, const QImage &b);
// A board picture at half size, so that anti-aliased or half-pixel-shifted
// edges count for little in a comparison and the figures themselves for much.
QImage halfSize(const QImage &img);
