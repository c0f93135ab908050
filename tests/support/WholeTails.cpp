/*
 * Draws a design through renderDesign on either the real surface or a subclass whose coverRatio is
 * 0. The surface type is a template argument, so both pictures take the same path here and can be
 * compared pixel by pixel.
 */
#include "support/WholeTails.h"

#include <QPainter>
#include <cmath>

#include "core/design/DesignRender.h"
#include "core/raster/ImageSurface.h"
#include "core/vector/PainterSurface.h"

namespace {
// A surface as it was before it took a plan of the hidden pixels.
template <typename Base>
class Whole : public Base {
public:
    using Base::Base;
    double coverRatio() const override { return 0; }
};

template <typename Board>
QImage imageOf(const DesignData &design, double ratio)
{
    Board board(kBoardWidthTwips, kBoardHeightTwips, ratio);
    renderDesign(board, design);
    return board.image();
}

template <typename Painter>
QImage paintedOf(const DesignData &design, double ratio)
{
    // The picture is 300 by 200 pixels at ratio 1, and 450 by 300 at 1.5.
    QImage picture(int(std::lround(300 * ratio)), int(std::lround(200 * ratio)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // 15 board units make one pixel at ratio 1. At ratio 2 the scale is 2/15, so 4500 units span
    // the 600 pixels.
    p.scale(ratio / 15, ratio / 15);
    {
        // The inner block destroys the surface while p is still active.
        Painter board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false);
        board.setBundleRegions(ratio);
        renderDesign(board, design);
    }
    p.end();
    return picture;
}
} // namespace

QImage boardImage(const DesignData &design, double ratio, bool everyTailWhole)
{
    return everyTailWhole ? imageOf<Whole<ImageSurface>>(design, ratio) : imageOf<ImageSurface>(design, ratio);
}

QImage painterPicture(const DesignData &design, double ratio, bool everyTailWhole)
{
    return everyTailWhole ? paintedOf<Whole<PainterSurface>>(design, ratio) : paintedOf<PainterSurface>(design, ratio);
}
