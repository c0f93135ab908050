#include "core/export/Thumbnail.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/DesignRender.h"
#include "core/vector/PainterSurface.h"

QImage designThumbnail(const DesignData &design, int size, WorkProgress *work)
{
    if (size < kSmallestThumbnail || size > kLargestThumbnail)
        return QImage();
    PictureOptions options;
    options.crop = true;
    options.grid = false;
    options.smooth = true;
    const QRectF area = pictureArea(design, options, work);
    if ((work && work->stopped()) || area.isEmpty())
        return QImage();
    // Pixels for a twip, so that the longer side is the size asked for.
    const double perTwip = double(size) / std::max(area.width(), area.height());
    const QSize pixels(std::max(1, int(std::lround(area.width() * perTwip))),
                       std::max(1, int(std::lround(area.height() * perTwip))));
    // Opaque, but with the alpha channel a thumbnail's PNG is to have.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(perTwip, perTwip);
        p.translate(-area.topLeft());
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false); // the image ends where the picture does
        // Tails of thousands of fibres as the region they cover, at least as fine
        // as the thumbnail's pixels.
        board.setBundleRegions(std::clamp(std::ceil(perTwip * 15), 1.0, 8.0));
        if (!renderDesign(board, design, false, work))
            return QImage();
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}
