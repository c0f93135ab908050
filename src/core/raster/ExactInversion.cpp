#include "core/raster/ExactInversion.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/surface/TwipFigures.h"

namespace {
// Exactly the same ends: QLineF's own comparison is fuzzy.
bool sameEnds(const QLineF &a, const QLineF &b)
{
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}
} // namespace

ExactInversion::ExactInversion() = default;
ExactInversion::~ExactInversion() = default;

QPainter &ExactInversion::coverPainter(const QImage &image)
{
    if (!coverPainter_) {
        cover_ = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
        cover_.fill(Qt::transparent);
        coverPainter_ = std::make_unique<QPainter>(&cover_);
        coverPainter_->setRenderHint(QPainter::Antialiasing, false);
        coverOddPen_ = -1;
    }
    return *coverPainter_;
}

// Inverts the pixels of the image that the mask marks within r, once each,
// and clears them in the mask again.
void ExactInversion::invertMarked(QImage &mask, const QPoint &maskOrigin, QImage &image, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int from = r.left(), to = r.right() + 1;
        QRgb *m = reinterpret_cast<QRgb *>(mask.scanLine(y - maskOrigin.y()));
        QRgb *d = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int shift = maskOrigin.x();
        for (int x = from; x < to; ++x)
            if (m[x - shift]) {
                d[x] ^= 0x00FFFFFFu;
                m[x - shift] = 0;
            }
    }
}

void ExactInversion::invertSegment(QImage &image, const QRect &r, const QLineF &twips, const QPen &pen, int drawWidth,
                                   const DeviceGrid &grid)
{
    const int width = drawWidth < 1 ? 1 : drawWidth;
    uint32_t *bits = reinterpret_cast<uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    // Which pixels a segment covers depends on nothing but its ends and pen,
    // so a segment drawn again (the outline erased) inverts what it did.
    for (const SegmentCover &c : segmentCovers_)
        if (sameEnds(c.twips, twips) && c.width == width) {
            for (const qsizetype at : c.pixels)
                bits[at] ^= 0x00FFFFFFu;
            return;
        }

    QPainter &p = coverPainter(image);
    grid.setTransform(p, drawWidth, coverOddPen_);
    TwipFigures::paintLine(p, pen, twips.x1(), twips.y1(), twips.x2(), twips.y2());

    SegmentCover *c;
    if (segmentCovers_.size() < 8) {
        c = &segmentCovers_.emplace_back();
    } else {
        c = &segmentCovers_[nextCover_];
        nextCover_ = (nextCover_ + 1) % segmentCovers_.size();
    }
    c->twips = twips, c->width = width;
    c->pixels.clear();

    // A stroke stays within its pen (caps included) of the line through its
    // ends: each row is searched only there, so that a long diagonal costs
    // its length and not its bounding box.
    const QTransform t = grid.transform(drawWidth, QPoint(0, 0));
    const QPointF a = t.map(twips.p1()), b = t.map(twips.p2());
    const double reach = 0.75 * DeviceGrid::penTwips(drawWidth) * grid.ratio() / 15.0 + 1.5;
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

void ExactInversion::invertBox(QImage &image, const QRect &r)
{
    // The outline that follows the pointer is erased by the same box drawn
    // again and drawn a little further on: only where the two differ is
    // left to invert.
    pending_ = pending_.xored(QRegion(r));
    if (pending_.rectCount() > 256)
        settle(image);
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

void ExactInversion::settle(QImage &image)
{
    if (pending_.isEmpty())
        return;
    // Written straight into the pixels: an open painter writes there too.
    for (const QRect &r : pending_)
        invertRect(image, r);
    pending_ = QRegion();
}

void ExactInversion::drawShown(QPainter &p, const QRectF &target, const QImage &image, const QRect &source) const
{
    if (!pending_.intersects(source)) {
        p.drawImage(target, image, QRectF(source));
        return;
    }
    QImage part = image.copy(source);
    for (const QRect &r : pending_.intersected(source))
        invertRect(part, r.translated(-source.topLeft()));
    p.drawImage(target, part);
}
