#include "core/raster/DeviceGrid.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/raster/PixelLine.h"

// A pen of an odd number of pixels runs through pixel centres and an even
// one along pixel edges, so a pen covers whole screen pixels at every device
// pixel ratio.
QTransform DeviceGrid::transform(int drawWidth, const QPoint &origin) const
{
    const double s = dpr_ / 15.0;
    const double centre = (drawWidth < 1 ? 1 : drawWidth) % 2 ? 7.5 : 0.0;
    QTransform t = QTransform::fromTranslate(-origin.x(), -origin.y());
    t.scale(s, s);
    t.translate(centre, centre);
    return t;
}

void DeviceGrid::setTransform(QPainter &p, int drawWidth, int &oddPen) const
{
    const int odd = (drawWidth < 1 ? 1 : drawWidth) % 2 != 0;
    if (oddPen != odd) {
        p.setTransform(transform(drawWidth, QPoint(0, 0)));
        oddPen = odd;
    }
}

QRect DeviceGrid::bounds(const QRectF &b, int drawWidth) const
{
    const double s = dpr_ / 15.0;
    const double pad = penTwips(drawWidth) * 2 + 30;
    const double left = (b.left() - pad) * s, top = (b.top() - pad) * s;
    const double right = (b.right() + pad) * s, bottom = (b.bottom() + pad) * s;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return QRect();
    return clipped(left, top, right, bottom);
}

QRect DeviceGrid::clipped(double left, double top, double right, double bottom) const
{
    const double w = width_, h = height_;
    // Clamped, the values are not negative: truncating is flooring.
    const auto down = [](double v) { return int(v); };
    const auto up = [](double v) { return int(v) + (double(int(v)) < v); };
    const int x0 = down(std::clamp(left, 0.0, w)), y0 = down(std::clamp(top, 0.0, h));
    const int x1 = up(std::clamp(right, 0.0, w)), y1 = up(std::clamp(bottom, 0.0, h));
    if (x0 >= x1 || y0 >= y1)
        return QRect();
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool DeviceGrid::endPixel(double x, double y, int penPixels, long long &px, long long &py) const
{
    // Ends further out than this (a foreign file's) are left to the painter,
    // so that the line's integer arithmetic cannot overflow.
    constexpr double kFarPixel = double(PixelLine::kFarthest);
    const double s = dpr_ / 15.0, shift = 0.5 - 0.5 * std::max(1, penPixels);
    const double dx = (x + 7.5) * s + shift, dy = (y + 7.5) * s + shift;
    if (!(std::fabs(dx) < kFarPixel) || !(std::fabs(dy) < kFarPixel))
        return false;
    px = (long long)std::floor(dx);
    py = (long long)std::floor(dy);
    return true;
}
