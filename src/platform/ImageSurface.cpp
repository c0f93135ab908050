#include "platform/ImageSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/TwipFigures.h"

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

QColor ImageSurface::toQColor(double colour) { return TwipFigures::toQColor(colour); }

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


void ImageSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    const QColor ink = inkFor(drawMode_, colour);
    paint(bounds, [&](QPainter &p) { TwipFigures::paintLine(p, *this, ink, x1, y1, x2, y2); }, true);
}

void ImageSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (TwipFigures::filled(*this) && drawMode_ == DrawModes::Invert) {
        invertFilledBox(box);
        return;
    }
    const QColor ink = inkFor(drawMode_, colour), fill = inkFor(drawMode_, fillColor_);
    paint(box, [&](QPainter &p) { TwipFigures::paintBox(p, *this, ink, fill, box); });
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

void ImageSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    double rx, ry;
    TwipFigures::radii(radius, aspect, rx, ry);
    if (!std::isfinite(rx) || !std::isfinite(ry))
        return;
    const QRectF outer(x - rx, y - ry, 2 * rx, 2 * ry);
    const QRectF outline = TwipFigures::ellipseOutline(*this, x, y, rx, ry);
    const QColor ink = inkFor(drawMode_, colour), fill = inkFor(drawMode_, fillColor_);
    paint(outer, [&](QPainter &p) { TwipFigures::paintEllipse(p, *this, ink, fill, outline); });
}

void ImageSurface::CircleArc(double x, double y, double radius, double colour, double start,
                             double end, double aspect)
{
    TwipFigures::Arc arc;
    if (!TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    const QColor ink = inkFor(drawMode_, colour), fill = inkFor(drawMode_, fillColor_);
    paint(arc.outer, [&](QPainter &p) { TwipFigures::paintArc(p, *this, ink, fill, arc); });
}
