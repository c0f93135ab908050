#include "core/raster/ImageSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/raster/BundleUnion.h"
#include "core/raster/TailCover.h"
#include "core/surface/TwipFigures.h"

namespace {
int devicePixels(double twips, qreal dpr) { return std::max(1, int(std::lround(twips / 15.0 * dpr))); }

// In invert mode the colour is ignored: the mask only records coverage.
QColor inkFor(int mode, double colour)
{
    return mode == DrawModes::Invert ? QColor(Qt::white) : ImageSurface::toQColor(colour);
}
} // namespace

ImageSurface::ImageSurface(double widthTwips, double heightTwips, qreal devicePixelRatio, double backColour)
    : width_(widthTwips), height_(heightTwips), dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      backColor_(backColour),
      image_(devicePixels(widthTwips, dpr_), devicePixels(heightTwips, dpr_), QImage::Format_RGB32),
      grid_(dpr_, image_.width(), image_.height())
{
    image_.fill(toQColor(backColour));
    // A one-pixel pen covers the pixel ratio's worth of device pixels, to
    // the nearest whole one: even at 1.5 every line is as thick as the next.
    onePixelPen_ = dpr_ > 8 ? 0 : std::max(1, int(std::lround(dpr_)));
}

ImageSurface::~ImageSurface() = default;

QColor ImageSurface::toQColor(double colour) { return TwipFigures::toQColor(colour); }

// The one place that orders the pending work: fans are set before anything
// else touches their pixels, pending inversions go in before a copy-pen
// figure (they would invert it too) or a read, and the painter is closed
// before the image is read, shown or painted over.
void ImageSurface::settle(Next next) const
{
    switch (next) {
    case Next::ExtendFan:
        return;
    case Next::Clear:
        lines_.drop();
        inversion_.drop();
        painter_.reset();
        return;
    case Next::Invert:
        lines_.settle(image_);
        return;
    case Next::Copy:
        lines_.settle(image_);
        inversion_.settle(image_);
        return;
    case Next::Show:
        lines_.settle(image_);
        painter_.reset();
        return;
    case Next::Read:
        lines_.settle(image_);
        inversion_.settle(image_);
        painter_.reset();
        return;
    }
}

const QImage &ImageSurface::image() const
{
    settle(Next::Read);
    return image_;
}

void ImageSurface::drawTo(QPainter &p, const QRect &area) const
{
    settle(Next::Show);
    const QRect source(int(std::floor(area.x() * dpr_)), int(std::floor(area.y() * dpr_)),
                       int(std::ceil(area.width() * dpr_)), int(std::ceil(area.height() * dpr_)));
    const QRectF target(source.x() / dpr_, source.y() / dpr_, source.width() / dpr_, source.height() / dpr_);
    inversion_.drawShown(p, target, image_, source);
}

void ImageSurface::setBackColor(double colour)
{
    settle(Next::Clear);
    backColor_ = colour;
    image_.fill(toQColor(colour));
    changed(image_.rect());
}

void ImageSurface::putImage(const QImage &picture, double backColour)
{
    if (picture.size() != image_.size() || picture.format() != image_.format())
        return;
    settle(Next::Clear);
    backColor_ = backColour;
    image_ = picture;
    changed(image_.rect());
}

void ImageSurface::changed(const QRect &r) const
{
    if (onChange_)
        onChange_(r);
}

QPainter &ImageSurface::copyPainter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painterOddPen_ = -1;
    }
    return *painter_;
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

template <typename Figure>
void ImageSurface::paint(const QRectF &b, const Figure &figure)
{
    const QRect r = grid_.bounds(b, drawWidth_);
    if (r.isEmpty())
        return;
    if (drawMode_ == DrawModes::Invert) {
        inversion_.invertFigure(image_, r, grid_.transform(drawWidth_, r.topLeft()), figure);
    } else {
        QPainter &p = copyPainter();
        grid_.setTransform(p, drawWidth_, painterOddPen_);
        figure(p);
    }
    changed(r);
}

int ImageSurface::thinPenPixels() const { return drawWidth_ > 1 ? 0 : onePixelPen_; }

bool ImageSurface::pixelOf(double x, double y, long long &px, long long &py) const
{
    if (drawMode_ == DrawModes::Invert || thinPenPixels() == 0)
        return false;
    return grid_.endPixel(x, y, thinPenPixels(), px, py);
}

// A bundle's segments are set column by column: a tail of 32,767 fibres
// costs the pixels it paints, not its fibres.
void ImageSurface::LineBundle(double xa, double xb, const SegmentBundle &bundle, int first, int last, double colour)
{
    if (first > last)
        return;
    const GridBundle segments(grid_, drawMode_ == DrawModes::Invert ? 0 : thinPenPixels(), xa, xb, bundle, first, last);
    if (!segments.walkable()) {
        Surface::LineBundle(xa, xb, bundle, first, last, colour);
        return;
    }
    settle(Next::Copy);
    const QRect r = segments.paint(image_, toQColor(colour).rgb());
    if (!r.isEmpty())
        changed(r);
}

double ImageSurface::coverRatio() const
{
    // The plan's pixels are these only where it lays them out the same way.
    return dpr_ >= 1 && dpr_ <= 8 && onePixelPen_ > 0 ? dpr_ : 0;
}

bool ImageSurface::takesBundles(double segments) const { return cover_ && TailCover::plans(*this, segments); }

void ImageSurface::drawFibres(const FibreBundles &fibres)
{
    TailCover::Shown shown;
    if (!TailCover::shownOf(cover_, *this, fibres, shown)) {
        fibres.drawOn(*this);
        return;
    }
    if (shown.count == 0)
        return;
    settle(Next::Copy);
    const uint32_t ink = toQColor(fibres.colour()).rgb();
    uint32_t *bits = reinterpret_cast<uint32_t *>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    for (std::size_t i = 0; i < shown.count; ++i) {
        const TailCover::Run &run = shown.runs[i];
        uint32_t *p = bits + run.y0 * stride + run.x;
        for (int y = run.y0; y <= run.y1; ++y, p += stride)
            *p = ink;
    }
    changed(shown.bounds);
}

// A segment of a one-pixel pen (nearly every line) is set pixel by pixel
// from the pixels its ends fall on, instead of being stroked: it costs its
// visible length alone, and the same ends always paint the same pixels, on
// which the renderers may rely. Where the pen is more than one device pixel
// across, each pixel of the line, taken at device resolution, is the corner
// of a square of the pen's size. Where it is one, an outline inverted and
// erased passes the same pixels as a line drawn; inverted squares would
// overlap, so for those the painter's coverage is used.
ImageSurface::LineKind ImageSurface::classifyLine(double x1, double y1, double x2, double y2, PixelSegment &seg) const
{
    const int pen = thinPenPixels();
    if (pen == 0 || (pen > 1 && drawMode_ == DrawModes::Invert))
        return LineKind::Stroked;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return LineKind::Nothing;
    if (!grid_.endPixel(x1, y1, pen, seg.ax, seg.ay) || !grid_.endPixel(x2, y2, pen, seg.bx, seg.by))
        return LineKind::Stroked;
    const int w = image_.width(), h = image_.height();
    const int reach = pen - 1; // a square starting this far outside still shows
    const long long left = std::max(0LL, std::min(seg.ax, seg.bx)), top = std::max(0LL, std::min(seg.ay, seg.by));
    const long long right = std::min<long long>(w - 1, std::max(seg.ax, seg.bx) + reach);
    const long long bottom = std::min<long long>(h - 1, std::max(seg.ay, seg.by) + reach);
    if (left > right || top > bottom)
        return LineKind::Nothing;
    seg.pen = pen;
    seg.touched = QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
    return LineKind::Pixels;
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, double colour)
{
    PixelSegment seg;
    const LineKind kind = classifyLine(x1, y1, x2, y2, seg);
    if (kind == LineKind::Nothing)
        return;
    const bool invert = drawMode_ == DrawModes::Invert;
    const uint32_t ink = invert ? 0 : toQColor(colour).rgb();
    const bool extends = kind == LineKind::Pixels && !invert && lines_.continuesFan(seg, ink);
    settle(extends ? Next::ExtendFan : invert ? Next::Invert : Next::Copy);

    if (kind == LineKind::Pixels) {
        if (invert)
            OnePixelLines::invert(image_, seg);
        else if (extends)
            lines_.continueFan(seg);
        else
            lines_.draw(image_, seg, ink);
        changed(seg.touched);
        return;
    }
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (!invert) {
        const QPen &outline = pen(toQColor(colour));
        paint(bounds, [&](QPainter &p) { TwipFigures::paintLine(p, outline, x1, y1, x2, y2); });
        return;
    }
    const QRect r = grid_.bounds(bounds, drawWidth_);
    if (r.isEmpty())
        return;
    inversion_.invertSegment(image_, r, QLineF(x1, y1, x2, y2), pen(Qt::white), drawWidth_, grid_);
    changed(r);
}

void ImageSurface::LineBox(double x1, double y1, double x2, double y2, double colour)
{
    settle(drawMode_ == DrawModes::Invert ? Next::Invert : Next::Copy);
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
    const double spill = drawStyle_ == DrawStyles::InsideSolid ? 0.0 : (DeviceGrid::penTwips(drawWidth_) - 15) / 2;
    const double left = (box.left() - spill) * s, top = (box.top() - spill) * s;
    const double right = (box.right() + 15 + spill) * s, bottom = (box.bottom() + 15 + spill) * s;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return;
    const QRect r = grid_.clipped(std::floor(left), std::floor(top), std::floor(right), std::floor(bottom));
    if (r.isEmpty())
        return;
    inversion_.invertBox(image_, r);
    changed(r);
}

void ImageSurface::Circle(double x, double y, double radius, double colour, double aspect)
{
    settle(drawMode_ == DrawModes::Invert ? Next::Invert : Next::Copy);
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

void ImageSurface::CircleArc(double x, double y, double radius, double colour, double start, double end, double aspect)
{
    settle(drawMode_ == DrawModes::Invert ? Next::Invert : Next::Copy);
    TwipFigures::Arc arc;
    if (!TwipFigures::arcGeometry(*this, x, y, radius, start, end, aspect, arc))
        return;
    const QPen &ink = pen(inkFor(drawMode_, colour));
    const QBrush &fill = brush(inkFor(drawMode_, fillColor_));
    paint(arc.outer, [&](QPainter &p) { TwipFigures::paintArc(p, *this, ink, fill, arc); });
}
