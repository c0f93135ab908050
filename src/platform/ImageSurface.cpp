#include "platform/ImageSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/PixelLine.h"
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
    // A one-pixel pen covers the pixel ratio's worth of device pixels, to
    // the nearest whole one: even at 1.5 every line is as thick as the next.
    onePixelPen_ = dpr_ > 8 ? 0 : std::max(1, int(std::lround(dpr_)));
}

ImageSurface::~ImageSurface() { endPainting(); }

QColor ImageSurface::toQColor(double colour) { return TwipFigures::toQColor(colour); }

const QImage &ImageSurface::image() const
{
    flushFan();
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
    fan_.active = false; // painted over
    endPainting();
    pending_ = QRegion(); // painted over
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
    // Clamped, the values are not negative: truncating is flooring.
    const auto down = [](double v) { return int(v); };
    const auto up = [](double v) { return int(v) + (double(int(v)) < v); };
    const int x0 = down(std::clamp(left, 0.0, w)), y0 = down(std::clamp(top, 0.0, h));
    const int x1 = up(std::clamp(right, 0.0, w)), y1 = up(std::clamp(bottom, 0.0, h));
    if (x0 >= x1 || y0 >= y1)
        return QRect();
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void ImageSurface::setTransformFor(QPainter &p, int &oddPen)
{
    const int odd = (drawWidth_ < 1 ? 1 : drawWidth_) % 2 != 0;
    if (oddPen != odd) {
        p.setTransform(deviceTransform(QPoint(0, 0)));
        oddPen = odd;
    }
}

const QPen &ImageSurface::pen(const QColor &ink)
{
    const int width = drawWidth_ < 1 ? 1 : drawWidth_;
    if (penWidth_ != width || penInk_ != ink.rgb()) {
        pen_ = TwipFigures::figurePen(*this, ink);
        penWidth_ = width;
        penInk_ = ink.rgb();
    }
    return pen_;
}

const QBrush &ImageSurface::brush(const QColor &fill)
{
    if (!brushSet_ || brushInk_ != fill.rgb()) {
        brush_ = QBrush(fill);
        brushInk_ = fill.rgb();
        brushSet_ = true;
    }
    return brush_;
}

QPainter &ImageSurface::coverPainter()
{
    if (!coverPainter_) {
        cover_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
        cover_.fill(Qt::transparent);
        coverPainter_ = std::make_unique<QPainter>(&cover_);
        coverPainter_->setRenderHint(QPainter::Antialiasing, false);
        coverOddPen_ = -1;
    }
    return *coverPainter_;
}

// Inverts the pixels of the image that the cover marks within r, once
// each, and clears them in the cover again. Rows may be narrowed to the
// columns [from(y), to(y)) that can hold coverage.
template <typename Columns>
static void invertMarked(QImage &cover, const QPoint &coverOrigin, QImage &image, const QRect &r,
                         const Columns &columns)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int from = r.left(), to = r.right() + 1;
        columns(y, from, to);
        if (from >= to)
            continue;
        QRgb *m = reinterpret_cast<QRgb *>(cover.scanLine(y - coverOrigin.y()));
        QRgb *d = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int shift = coverOrigin.x();
        for (int x = from; x < to; ++x)
            if (m[x - shift]) {
                d[x] ^= 0x00FFFFFFu;
                m[x - shift] = 0;
            }
    }
}

template <typename Figure>
void ImageSurface::paint(const QRectF &b, const Figure &figure)
{
    const QRect r = deviceBounds(b);
    if (r.isEmpty())
        return;
    flushFan();
    if (drawMode_ == DrawModes::Invert) {
        // Invert each covered pixel exactly once, however the figure's
        // outline and fill overlap, so that drawing it again restores it.
        // Inverting commutes with inverting, so boxes still pending may
        // stay so.
        // Drawn onto a mask of r's size: the same device as ever for these
        // figures, whose rasterising depends on it at the pixel level.
        QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setTransform(deviceTransform(r.topLeft()));
            figure(p);
        }
        invertMarked(mask, r.topLeft(), image_, r, [](int, int &, int &) {});
    } else {
        applyPendingInversions();
        QPainter &p = copyPainter();
        setTransformFor(p, painterOddPen_);
        figure(p);
    }
    if (onChange_)
        onChange_(r);
}

void ImageSurface::invertSegment(const QRect &r, double x1, double y1, double x2, double y2)
{
    const int width = drawWidth_ < 1 ? 1 : drawWidth_;
    uint32_t *bits = reinterpret_cast<uint32_t *>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    // Which pixels a segment covers depends on nothing but its ends and pen,
    // so a segment drawn again (the outline erased) inverts what it did.
    for (const SegmentCover &c : segmentCovers_)
        if (c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2 && c.width == width) {
            for (const qsizetype at : c.pixels)
                bits[at] ^= 0x00FFFFFFu;
            return;
        }

    QPainter &p = coverPainter();
    setTransformFor(p, coverOddPen_);
    TwipFigures::paintLine(p, pen(Qt::white), x1, y1, x2, y2);

    SegmentCover *c;
    if (segmentCovers_.size() < 8) {
        c = &segmentCovers_.emplace_back();
    } else {
        c = &segmentCovers_[nextCover_];
        nextCover_ = (nextCover_ + 1) % segmentCovers_.size();
    }
    c->x1 = x1, c->y1 = y1, c->x2 = x2, c->y2 = y2, c->width = width;
    c->pixels.clear();

    // A stroke stays within its pen (caps included) of the line through its
    // ends: each row is searched only there, so that a long diagonal costs
    // its length and not its bounding box.
    const QTransform t = deviceTransform(QPoint(0, 0));
    const QPointF a = t.map(QPointF(x1, y1)), b = t.map(QPointF(x2, y2));
    const double reach = 0.75 * penTwips() * dpr_ / 15.0 + 1.5;
    const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    const double dy = b.y() - a.y();
    // Far-off ends (a foreign file's) lose the precision to aim with:
    // those rows are searched whole.
    const double far = 1e6;
    const bool aimed = std::fabs(a.x()) < far && std::fabs(a.y()) < far && std::fabs(b.x()) < far
        && std::fabs(b.y()) < far;
    // x along the line for a given y; a level line spans its ends at every y.
    const double slope = dy == 0 ? 0 : (b.x() - a.x()) / dy;
    const double levelLeft = std::min(a.x(), b.x()), levelRight = std::max(a.x(), b.x());
    const auto floorInt = [](double v) {
        const int i = int(v);
        return i > v ? i - 1 : i;
    };
    uint32_t *cover = reinterpret_cast<uint32_t *>(cover_.bits());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int from = r.left(), to = r.right() + 1, start = from;
        if (aimed) {
            double left = levelLeft, right = levelRight, middle = (a.x() + b.x()) / 2;
            if (dy != 0) {
                left = a.x() + slope * (std::clamp(y - reach, top, bottom) - a.y());
                right = a.x() + slope * (std::clamp(y + 1 + reach, top, bottom) - a.y());
                middle = a.x() + slope * (std::clamp(y + 0.5, top, bottom) - a.y());
                if (left > right)
                    std::swap(left, right);
            }
            from = std::max(from, floorInt(left - reach) - 1);
            to = std::min(to, floorInt(right + reach) + 2);
            start = std::clamp(floorInt(middle), from, to - 1);
        }
        if (from >= to)
            continue;
        // A stroked segment is convex: what it covers of a row is one run.
        // Look for it from where the middle of the segment crosses the row,
        // outwards, then take the run whole.
        const uint32_t *row = cover + y * stride;
        int hit = -1;
        for (int d = 0; hit < 0 && (start - d >= from || start + d < to); ++d) {
            if (start + d < to && row[start + d])
                hit = start + d;
            else if (start - d >= from && row[start - d])
                hit = start - d;
        }
        if (hit < 0)
            continue;
        int first = hit, last = hit;
        while (first > from && row[first - 1])
            --first;
        while (last + 1 < to && row[last + 1])
            ++last;
        for (qsizetype at = y * stride + first, end = y * stride + last; at <= end; ++at) {
            cover[at] = 0;
            bits[at] ^= 0x00FFFFFFu;
            c->pixels.push_back(at);
        }
    }
}

void ImageSurface::toggleInversion(const QRect &r)
{
    flushFan(); // drawn before the box is inverted
    // The outline that follows the pointer is erased by the same box drawn
    // again and drawn a little further on: only where the two differ is
    // left to invert.
    pending_ = pending_.xored(QRegion(r));
    if (pending_.rectCount() > 256)
        applyPendingInversions();
}

static void invertRect(QImage &img, const QRect &r)
{
    // The bits are fetched once: each fetch checks whether to detach.
    QRgb *bits = reinterpret_cast<QRgb *>(img.bits());
    const qsizetype stride = img.bytesPerLine() / 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb *d = bits + y * stride;
        for (int x = r.left(); x <= r.right(); ++x)
            d[x] ^= 0x00FFFFFFu;
    }
}

void ImageSurface::applyPendingInversions() const
{
    if (pending_.isEmpty())
        return;
    // Written straight into the pixels: an open painter writes there too.
    for (const QRect &r : pending_)
        invertRect(image_, r);
    pending_ = QRegion();
}

void ImageSurface::drawTo(QPainter &p, const QRect &area) const
{
    flushFan();
    endPainting();
    const QRect source(int(std::floor(area.x() * dpr_)), int(std::floor(area.y() * dpr_)),
                       int(std::ceil(area.width() * dpr_)), int(std::ceil(area.height() * dpr_)));
    const QRectF target(source.x() / dpr_, source.y() / dpr_, source.width() / dpr_,
                        source.height() / dpr_);
    if (!pending_.intersects(source)) {
        p.drawImage(target, image_, QRectF(source));
        return;
    }
    // Outlines still pending are shown without being put into the image.
    QImage part = image_.copy(source);
    for (const QRect &r : pending_.intersected(source))
        invertRect(part, r.translated(-source.topLeft()));
    p.drawImage(target, part);
}

// In invert mode the colour is ignored: the mask only records coverage.
static QColor inkFor(int mode, double colour)
{
    return mode == DrawModes::Invert ? QColor(Qt::white) : ImageSurface::toQColor(colour);
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    if (thinSegment(x1, y1, x2, y2, colour))
        return;
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (drawMode_ != DrawModes::Invert) {
        const QPen &outline = pen(toQColor(colour));
        paint(bounds, [&](QPainter &p) { TwipFigures::paintLine(p, outline, x1, y1, x2, y2); });
        return;
    }
    const QRect r = deviceBounds(bounds);
    if (r.isEmpty())
        return;
    flushFan();
    invertSegment(r, x1, y1, x2, y2);
    if (onChange_)
        onChange_(r);
}

namespace {
// Ends further out than this (a foreign file's) are left to the painter, so
// that the line's integer arithmetic cannot overflow.
constexpr double kFarPixel = double(PixelLine::kFarthest);
} // namespace

int ImageSurface::thinPenPixels() const { return drawWidth_ > 1 ? 0 : onePixelPen_; }

bool ImageSurface::endPixel(double x, double y, long long &px, long long &py) const
{
    // The first of the device pixels the pen covers around the point, the
    // pen being centred on the pixel the point falls on.
    const double s = dpr_ / 15.0, shift = 0.5 - 0.5 * std::max(1, thinPenPixels());
    const double dx = (x + 7.5) * s + shift, dy = (y + 7.5) * s + shift;
    if (!(std::fabs(dx) < kFarPixel) || !(std::fabs(dy) < kFarPixel))
        return false;
    px = (long long)std::floor(dx);
    py = (long long)std::floor(dy);
    return true;
}

bool ImageSurface::pixelOf(double x, double y, long long &px, long long &py) const
{
    if (drawMode_ == DrawModes::Invert || thinPenPixels() == 0)
        return false;
    return endPixel(x, y, px, py);
}

// A segment of a one-pixel pen (nearly every line) is set pixel by pixel
// from the pixels its ends fall on, instead of being stroked: it costs its
// visible length alone, and the same ends always paint the same pixels, on
// which the renderers may rely. Where the pen is more than one device pixel
// across, each pixel of the line, taken at device resolution, is the corner
// of a square of the pen's size. Where it is one, an outline inverted and
// erased passes the same pixels as a line drawn; inverted squares would
// overlap, so for those the painter's coverage is used.
bool ImageSurface::thinSegment(double x1, double y1, double x2, double y2, double colour)
{
    const int pen = thinPenPixels();
    if (pen == 0 || (pen > 1 && drawMode_ == DrawModes::Invert))
        return false;
    long long ax, ay, bx, by;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return true; // nothing to draw
    if (!endPixel(x1, y1, ax, ay) || !endPixel(x2, y2, bx, by))
        return false;
    const int w = image_.width(), h = image_.height();
    const int reach = pen - 1; // a square starting this far outside still shows
    const long long left = std::max(0LL, std::min(ax, bx)), top = std::max(0LL, std::min(ay, by));
    const long long right = std::min<long long>(w - 1, std::max(ax, bx) + reach);
    const long long bottom = std::min<long long>(h - 1, std::max(ay, by) + reach);
    if (left > right || top > bottom)
        return true; // nothing shows
    if (drawMode_ == DrawModes::Invert) {
        flushFan();
        uint32_t *bits = reinterpret_cast<uint32_t *>(image_.bits());
        PixelLine::forEachPixel(ax, ay, bx, by, image_.bytesPerLine() / 4, 0, 0, w, h,
                                [bits](int, int, qsizetype at) { bits[at] ^= 0x00FFFFFFu; });
    } else {
        const uint32_t ink = toQColor(colour).rgb();
        if (!joinFan(ax, ay, bx, by, ink, pen)) {
            flushFan();
            // Boxes still pending go in first, or they would invert this too.
            applyPendingInversions();
            if (!startFan(ax, ay, bx, by, ink, pen))
                drawThin(ax, ay, bx, by, ink, pen);
        }
    }
    if (onChange_)
        onChange_(QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom))));
    return true;
}

void ImageSurface::drawThin(long long ax, long long ay, long long bx, long long by, uint32_t ink,
                            int pen) const
{
    const int w = image_.width(), h = image_.height();
    uint32_t *bits = reinterpret_cast<uint32_t *>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    if (pen == 1) {
        PixelLine::forEachPixel(ax, ay, bx, by, stride, 0, 0, w, h,
                                [bits, ink](int, int, qsizetype at) { bits[at] = ink; });
        return;
    }
    const int reach = pen - 1;
    PixelLine::forEachPixel(ax, ay, bx, by, stride, -reach, -reach, w, h, [&](int x, int y, qsizetype) {
        for (int j = std::max(0, y); j <= std::min(h - 1, y + reach); ++j)
            for (int i = std::max(0, x); i <= std::min(w - 1, x + reach); ++i)
                bits[j * stride + i] = ink;
    });
}

// A tail's straight fibres run from one pixel to one column, their far ends
// a pixel or a few apart: in each column that shows, the fibres between two
// neighbours are no more than a pixel apart, so together they cover every
// row between the lowest and the highest fibre. Such lines are kept as a fan
// and set a column at a time, when anything else is drawn or the picture
// is read.
bool ImageSurface::startFan(long long ax, long long ay, long long bx, long long by, uint32_t ink,
                            int pen)
{
    if (std::llabs(by - ay) > std::llabs(bx - ax))
        return false; // one pixel a row, not a column
    const long long low = std::max<long long>(-(pen - 1), std::min(ax, bx));
    const long long high = std::min<long long>(image_.width() - 1, std::max(ax, bx));
    fan_ = Fan{true, ax, ay, bx, by, by, by, std::max(std::llabs(low - ax), std::llabs(high - ax)), ink, pen};
    return true;
}

bool ImageSurface::joinFan(long long ax, long long ay, long long bx, long long by, uint32_t ink,
                           int pen)
{
    if (!fan_.active || ax != fan_.ax || ay != fan_.ay || bx != fan_.bx || ink != fan_.ink
        || pen != fan_.pen)
        return false;
    const long long run = std::llabs(bx - ax);
    // Still one pixel a column, and no further from the last line, in any
    // column that shows, than a pixel.
    if (std::llabs(by - ay) > run || std::llabs(by - fan_.lastY) * fan_.reach > run)
        return false;
    fan_.lastY = by;
    fan_.lowY = std::min(fan_.lowY, by);
    fan_.highY = std::max(fan_.highY, by);
    return true;
}

void ImageSurface::flushFan() const
{
    if (!fan_.active)
        return;
    fan_.active = false;
    const Fan &f = fan_;
    if (f.lowY == f.highY) {
        drawThin(f.ax, f.ay, f.bx, f.lowY, f.ink, f.pen);
        return;
    }
    // Rows of the lowest and highest fibres; each pixel of a line is the top
    // left of a square pen, so a column shows the pixels of the columns up
    // to a pen's width before it.
    const int w = image_.width(), h = image_.height(), reach = f.pen - 1;
    uint32_t *bits = reinterpret_cast<uint32_t *>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    const long long first = std::min(f.ax, f.bx), last = std::max(f.ax, f.bx);
    for (long long c = std::max(0LL, first); c <= std::min<long long>(w - 1, last + reach); ++c) {
        const long long from = std::max(first, c - reach), to = std::min(last, c);
        if (from > to)
            continue;
        const long long top = std::min(PixelLine::rowAt(f.ax, f.ay, f.bx, f.lowY, from),
                                       PixelLine::rowAt(f.ax, f.ay, f.bx, f.lowY, to));
        const long long bottom = std::max(PixelLine::rowAt(f.ax, f.ay, f.bx, f.highY, from),
                                          PixelLine::rowAt(f.ax, f.ay, f.bx, f.highY, to)) + reach;
        for (long long y = std::max(0LL, top); y <= std::min<long long>(h - 1, bottom); ++y)
            bits[y * stride + c] = f.ink;
    }
}

void ImageSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (TwipFigures::filled(*this) && drawMode_ == DrawModes::Invert) {
        invertFilledBox(box);
        return;
    }
    const QPen &outline = pen(inkFor(drawMode_, colour));
    const QBrush &fill = brush(inkFor(drawMode_, fillColor_));
    paint(box, [&](QPainter &p) { TwipFigures::paintBox(p, *this, outline, fill, box); });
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
    const QPen &ink = pen(inkFor(drawMode_, colour));
    const QBrush &fill = brush(inkFor(drawMode_, fillColor_));
    paint(outer, [&](QPainter &p) { TwipFigures::paintEllipse(p, *this, ink, fill, outline); });
}

void ImageSurface::CircleArc(double x, double y, double radius, double colour, double start,
                             double end, double aspect)
{
    TwipFigures::Arc arc;
    if (!TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    const QPen &ink = pen(inkFor(drawMode_, colour));
    const QBrush &fill = brush(inkFor(drawMode_, fillColor_));
    paint(arc.outer, [&](QPainter &p) { TwipFigures::paintArc(p, *this, ink, fill, arc); });
}
