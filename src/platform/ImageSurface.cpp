#include "platform/ImageSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;
} // namespace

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

ImageSurface::~ImageSurface() { endPainting(); }

QColor ImageSurface::toQColor(double colour)
{
    // Anything that is not a plain colour value (negative, huge, not a number) shows black.
    const uint32_t v = colour >= 0 && colour < 4294967296.0 ? uint32_t(colour) & 0xFFFFFFu : 0u;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

const QImage &ImageSurface::image() const
{
    applyPendingInversions();
    endPainting();
    return image_;
}

void ImageSurface::endPainting() const { painter_.reset(); }

QPainter &ImageSurface::copyPainter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painterOddPen_ = -1;
    }
    return *painter_;
}

void ImageSurface::setBackColor(double colour)
{
    endPainting();
    pending_.clear(); // painted over
    backColor_ = colour;
    image_.fill(toQColor(colour));
    if (onChange_)
        onChange_(image_.rect());
}

// Twips to device pixels for a figure drawn with the current pen. A pen of an
// odd number of pixels runs through pixel centres and an even one along pixel
// edges, so a pen covers whole screen pixels at every device pixel ratio.
QTransform ImageSurface::deviceTransform(const QPoint &origin) const
{
    const double s = dpr_ / 15.0;
    const double centre = (drawWidth_ < 1 ? 1 : drawWidth_) % 2 ? 7.5 : 0.0;
    QTransform t = QTransform::fromTranslate(-origin.x(), -origin.y());
    t.scale(s, s);
    t.translate(centre, centre);
    return t;
}

QRect ImageSurface::deviceBounds(const QRectF &b) const
{
    // The device pixels a figure can touch, pen and rounding included.
    const double s = dpr_ / 15.0;
    const double pad = penTwips() * 2 + 30;
    const double left = (b.left() - pad) * s, top = (b.top() - pad) * s;
    const double right = (b.right() + pad) * s, bottom = (b.bottom() + pad) * s;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right)
        || !std::isfinite(bottom))
        return QRect();
    return clippedRect(left, top, right, bottom);
}

QRect ImageSurface::clippedRect(double left, double top, double right, double bottom) const
{
    const double w = image_.width(), h = image_.height();
    const int x0 = int(std::floor(std::clamp(left, 0.0, w)));
    const int y0 = int(std::floor(std::clamp(top, 0.0, h)));
    const int x1 = int(std::ceil(std::clamp(right, 0.0, w)));
    const int y1 = int(std::ceil(std::clamp(bottom, 0.0, h)));
    if (x0 >= x1 || y0 >= y1)
        return QRect();
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void ImageSurface::paint(const QRectF &b, const std::function<void(QPainter &)> &figure,
                         bool singleStroke)
{
    const QRect r = deviceBounds(b);
    if (r.isEmpty())
        return;
    applyPendingInversions();

    if (drawMode_ != DrawModes::Invert || singleStroke) {
        // One stroke covers each of its pixels once, so in invert mode it can
        // go straight onto the image as "exclusive or" with white.
        QPainter &p = copyPainter();
        const bool odd = (drawWidth_ < 1 ? 1 : drawWidth_) % 2 != 0;
        if (painterOddPen_ != int(odd)) {
            p.setTransform(deviceTransform(QPoint(0, 0)));
            painterOddPen_ = int(odd);
        }
        if (drawMode_ == DrawModes::Invert)
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        figure(p);
        if (drawMode_ == DrawModes::Invert)
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        // Invert each covered pixel exactly once, however the figure's
        // outline and fill overlap, so that drawing it again restores it.
        // The mask covers only the figure's bounds.
        QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setTransform(deviceTransform(r.topLeft()));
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

static void invertRect(QImage &img, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb *d = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            d[x] ^= 0x00FFFFFFu;
    }
}

void ImageSurface::toggleInversion(const QRect &r)
{
    // The outline that follows the pointer is erased by the same box drawn
    // again: the two cancel without touching a pixel.
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (*it == r) {
            pending_.erase(it);
            return;
        }
    if (pending_.size() >= 16)
        applyPendingInversions();
    pending_.push_back(r);
}

void ImageSurface::applyPendingInversions() const
{
    if (pending_.empty())
        return;
    endPainting();
    for (const QRect &r : pending_)
        invertRect(image_, r);
    pending_.clear();
}

void ImageSurface::drawTo(QPainter &p, const QRect &area) const
{
    endPainting();
    const QRect source(int(std::floor(area.x() * dpr_)), int(std::floor(area.y() * dpr_)),
                       int(std::ceil(area.width() * dpr_)), int(std::ceil(area.height() * dpr_)));
    const QRectF target(source.x() / dpr_, source.y() / dpr_, source.width() / dpr_,
                        source.height() / dpr_);
    bool touched = false;
    for (const QRect &r : pending_)
        touched = touched || r.intersects(source);
    if (!touched) {
        p.drawImage(target, image_, QRectF(source));
        return;
    }
    // Outlines still pending are shown without being put into the image.
    QImage part = image_.copy(source);
    for (const QRect &r : pending_) {
        const QRect hit = r.intersected(source).translated(-source.topLeft());
        if (!hit.isEmpty())
            invertRect(part, hit);
    }
    p.drawImage(target, part);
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

// A segment; one whose ends coincide is a dot of the pen's size, which a
// painter would otherwise leave out at some pen widths.
static void strokeSegment(QPainter &p, const QPen &pen, const QPointF &a, const QPointF &b)
{
    if (a == b) {
        const double w = pen.widthF();
        p.fillRect(QRectF(a.x() - w / 2, a.y() - w / 2, w, w), pen.color());
        return;
    }
    p.setPen(pen);
    p.drawLine(a, b);
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    paint(bounds, [&](QPainter &p) { strokeSegment(p, pen, QPointF(x1, y1), QPointF(x2, y2)); },
          true);
}

void ImageSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const bool filled = fillStyle_ == FillStyles::Solid;
    const QColor fill = inkFor(drawMode_, fillColor_);
    QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    if (filled && drawMode_ == DrawModes::Invert) {
        invertFilledBox(box);
        return;
    }
    QRectF outline = box;
    if (drawStyle_ == DrawStyles::InsideSolid && drawWidth_ > 1) {
        const double h = std::min(penTwips() / 2, std::min(box.width(), box.height()) / 2);
        outline = box.adjusted(h, h, -h, -h);
    }
    paint(box, [&](QPainter &p) {
        // A box without width or height is the line (or dot) it collapses to.
        if (box.width() == 0 || box.height() == 0) {
            strokeSegment(p, pen, box.topLeft(), box.bottomRight());
            return;
        }
        if (filled)
            p.fillRect(box, fill);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(outline);
    });
}

void ImageSurface::invertFilledBox(const QRectF &box)
{
    // Inverted, a filled box is every pixel it covers: the device pixels from
    // its left and top edges through those of its right and bottom edges,
    // widened by a pen that does not stay inside.
    const double s = dpr_ / 15.0;
    const double spill = drawStyle_ == DrawStyles::InsideSolid ? 0.0 : (penTwips() - 15) / 2;
    const double left = (box.left() - spill) * s, top = (box.top() - spill) * s;
    const double right = (box.right() + 15 + spill) * s, bottom = (box.bottom() + 15 + spill) * s;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right)
        || !std::isfinite(bottom))
        return;
    const QRect r = clippedRect(std::floor(left), std::floor(top), std::floor(right), std::floor(bottom));
    if (r.isEmpty())
        return;
    toggleInversion(r);
    if (onChange_)
        onChange_(r);
}

QRectF ImageSurface::insideRect(double cx, double cy, double rx, double ry) const
{
    QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
    if (drawStyle_ == DrawStyles::InsideSolid && drawWidth_ > 1) {
        const double h = std::min(penTwips() / 2, std::min(rx, ry));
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
    // Angles beyond a full turn turn further; folded once, never stepped.
    const double a0 = std::fmod(std::fabs(start), kTwoPi), a1 = std::fmod(std::fabs(end), kTwoPi);
    double span = a1 - a0;
    if (span <= 0)
        span += kTwoPi;
    const QRectF outer(x - rx, y - ry, 2 * rx, 2 * ry);
    const QRectF inner = insideRect(x, y, rx, ry);
    const double erx = inner.width() / 2, ery = inner.height() / 2;
    const QPointF c(x, y);
    const QPointF p0(x + erx * std::cos(a0), y - ery * std::sin(a0));
    const QPointF p1(x + erx * std::cos(a1), y - ery * std::sin(a1));
    const bool filled = fillStyle_ == FillStyles::Solid;
    const QColor fill = inkFor(drawMode_, fillColor_);
    const QPen pen = penFor(drawMode_, colour, penTwips(), drawWidth_);
    const int qStart = int(std::lround(a0 * kDegreesPerRadian * 16.0));
    const int qSpan = int(std::lround(span * kDegreesPerRadian * 16.0));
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
