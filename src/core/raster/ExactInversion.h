#pragma once
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <vector>

#include "core/raster/DeviceGrid.h"

class QPen;

// Invert mode done exactly on an RGB32 image: every pixel a figure covers is
// inverted once, however its outline and fill overlap, so that drawing the
// figure again restores the picture bit for bit. Filled boxes (the outline
// that follows the pointer) are kept pending and put into the image by
// settle(); inverting commutes with inverting, so other inverted figures may
// go in before them, but a copy-pen figure or a reader must settle first.
class ExactInversion {
public:
    ExactInversion();
    ~ExactInversion();

    // Inverts the device pixels of r (within the image), pending.
    void invertBox(QImage &image, const QRect &r);
    // Inverts what the figure, painted with the transform on a painter of
    // r's size, covers within r.
    template <typename Figure>
    void invertFigure(QImage &image, const QRect &r, const QTransform &transform, const Figure &figure);
    // Inverts what a segment stroked in the pen (white, twips) covers within
    // r; the same segment again inverts exactly what it did.
    void invertSegment(QImage &image, const QRect &r, const QLineF &twips, const QPen &pen, int drawWidth,
                       const DeviceGrid &grid);

    // Puts the pending boxes into the image.
    void settle(QImage &image);
    // Forgets them: the image has been painted over.
    void drop() { pending_ = QRegion(); }
    // Paints the device pixels source of the image onto target as they show,
    // pending boxes inverted, without putting them into the image.
    void drawShown(QPainter &p, const QRectF &target, const QImage &image, const QRect &source) const;

private:
    static void invertMarked(QImage &mask, const QPoint &maskOrigin, QImage &image, const QRect &r);
    QPainter &coverPainter(const QImage &image);

    // Where inverted segments are drawn first (white on transparent, the
    // image's size), and its painter, kept open: the covered pixels are
    // inverted in the image and cleared here again, so it is transparent
    // between calls.
    QImage cover_;
    std::unique_ptr<QPainter> coverPainter_;
    int coverOddPen_ = -1;
    // The pixels that recent inverted segments covered (offsets into the
    // image, which is RGB32 and never changes size).
    struct SegmentCover {
        QLineF twips;
        int width;
        std::vector<qsizetype> pixels;
    };
    std::vector<SegmentCover> segmentCovers_;
    size_t nextCover_ = 0;
    // Inverted boxes not yet put into the image (device pixels), combined by
    // symmetric difference: an outline erased and drawn a little further on
    // costs only the bands where the two differ.
    QRegion pending_;
};

template <typename Figure>
void ExactInversion::invertFigure(QImage &image, const QRect &r, const QTransform &transform, const Figure &figure)
{
    // Drawn onto a mask of r's size: the same device as ever for these
    // figures, whose rasterising depends on it at the pixel level.
    QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setTransform(transform);
        figure(p);
    }
    invertMarked(mask, r.topLeft(), image, r);
}
