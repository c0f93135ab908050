#include "platform/ImageSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

ImageSurface::ImageSurface(double widthTwips, double heightTwips, qreal devicePixelRatio,
                           double backColour)
    : width_(widthTwips), height_(heightTwips), dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      backColor_(backColour)
{
    const int w = std::max(1, int(std::lround(widthTwips / 15.0 * dpr_)));
    const int h = std::max(1, int(std::lround(heightTwips / 15.0 * dpr_)));
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(toQColor(backColour));
}

QColor ImageSurface::toQColor(double colour)
{
    const long v = long(colour) & 0xFFFFFF;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void ImageSurface::setBackColor(double colour)
{
    backColor_ = colour;
    image_.fill(toQColor(colour));
    if (onChange_)
        onChange_(image_.rect());
}

void ImageSurface::preparePainter(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const double s = dpr_ / 15.0;
    p.scale(s, s);
}

void ImageSurface::paint(const QRectF &b, const std::function<void(QPainter &)> &figure)
{
    const double s = dpr_ / 15.0;
    const double pad = penTwips() * 2 + 30;
    const QRectF dev((b.left() - pad) * s, (b.top() - pad) * s, (b.width() + 2 * pad) * s,
                     (b.height() + 2 * pad) * s);
    if (!std::isfinite(dev.left()) || !std::isfinite(dev.top()) || !std::isfinite(dev.right())
        || !std::isfinite(dev.bottom()))
        return;
    const QRectF clipped = dev.intersected(QRectF(image_.rect()));
    if (clipped.isEmpty())
        return;
    const QRect r = clipped.toAlignedRect().intersected(image_.rect());
    if (r.isEmpty())
        return;

    if (drawMode_ != DrawModes::Invert) {
        QPainter p(&image_);
        preparePainter(p);
        figure(p);
    } else {
        // Invert each covered pixel exactly once, however the figure's
        // outline and fill overlap, so that drawing it again restores it.
        QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.translate(-r.topLeft());
            preparePainter(p);
            figure(p);
        }
        for (int y = 0; y < r.height(); ++y) {
            const QRgb *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
            QRgb *d = reinterpret_cast<QRgb *>(image_.scanLine(r.top() + y)) + r.left();
            for (int x = 0; x < r.width(); ++x)
                if (qAlpha(m[x]))
                    d[x] ^= 0x00FFFFFFu;
        }
    }
    if (onChange_)
        onChange_(r);
}

// In invert mode the colour is ignored: the mask only records coverage.
static QColor inkFor(int mode, double colour)
{
    return mode == DrawModes::Invert ? QColor(Qt::white) : ImageSurface::toQColor(colour);
}

static QPen penFor(int mode, double colour, double widthTwips, int widthPixels)
{
    QPen pen(inkFor(mode, colour), widthTwips);
    pen.setCapStyle(widthPixels > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(widthPixels > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    paint(bounds, [&](QPainter &p) {
        p.setPen(pen);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

void ImageSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const bool filled = fillStyle_ == FillStyles::Solid;
    const QColor fill = inkFor(drawMode_, fillColor_);
    QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    QRectF outline = box;
    if (drawStyle_ == DrawStyles::InsideSolid && drawWidth_ > 1) {
        const double h = penTwips() / 2;
        outline = box.adjusted(h, h, -h, -h);
    }
    paint(box, [&](QPainter &p) {
        if (filled)
            p.fillRect(box, fill);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(outline);
    });
}

QRectF ImageSurface::insideRect(double cx, double cy, double rx, double ry) const
{
    QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
    if (drawStyle_ == DrawStyles::InsideSolid && drawWidth_ > 1) {
        const double h = penTwips() / 2;
        r = r.adjusted(h, h, -h, -h);
    }
    return r;
}

// Horizontal and vertical radii from a radius and an aspect.
static void radii(double radius, double aspect, double &rx, double &ry)
{
    if (!(aspect > 1.0)) {
        rx = radius;
        ry = radius * aspect;
    } else {
        ry = radius;
        rx = radius / aspect;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
}

void ImageSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    radii(radius, aspect, rx, ry);
    if (!std::isfinite(rx) || !std::isfinite(ry))
        return;
    const QRectF outer(x - rx, y - ry, 2 * rx, 2 * ry);
    const QRectF inner = insideRect(x, y, rx, ry);
    const bool filled = fillStyle_ == FillStyles::Solid;
    const QColor fill = inkFor(drawMode_, fillColor_);
    const QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    paint(outer, [&](QPainter &p) {
        p.setPen(pen);
        p.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        p.drawEllipse(inner);
    });
}

void ImageSurface::CircleArc(double x, double y, double radius, double colour, double start,
                             double end, double aspect)
{
    double rx, ry;
    radii(radius, aspect, rx, ry);
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) || !std::isfinite(end))
        return;
    const bool lineStart = start < 0, lineEnd = end < 0;
    const double a0 = std::fabs(start), a1 = std::fabs(end);
    double span = a1 - a0;
    while (span <= 0)
        span += kTwoPi;
    while (span > kTwoPi)
        span -= kTwoPi;
    const QRectF outer(x - rx, y - ry, 2 * rx, 2 * ry);
    const QRectF inner = insideRect(x, y, rx, ry);
    const double erx = inner.width() / 2, ery = inner.height() / 2;
    const QPointF c(x, y);
    const QPointF p0(x + erx * std::cos(a0), y - ery * std::sin(a0));
    const QPointF p1(x + erx * std::cos(a1), y - ery * std::sin(a1));
    const bool filled = fillStyle_ == FillStyles::Solid;
    const QColor fill = inkFor(drawMode_, fillColor_);
    const QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    const int qStart = int(std::lround(a0 * 180.0 / M_PI * 16.0));
    const int qSpan = int(std::lround(span * 180.0 / M_PI * 16.0));
    paint(outer, [&](QPainter &p) {
        p.setPen(pen);
        if (lineStart && lineEnd) {
            p.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
            p.drawPie(inner, qStart, qSpan);
            return;
        }
        p.setBrush(Qt::NoBrush);
        p.drawArc(inner, qStart, qSpan);
        if (lineStart)
            p.drawLine(c, p0);
        if (lineEnd)
            p.drawLine(c, p1);
    });
}
