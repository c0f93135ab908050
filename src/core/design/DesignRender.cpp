#include "core/design/DesignRender.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "core/design/Board.h"
#include "core/surface/NullSurface.h"
#include "core/carrier/DesignCarrier.h"
#include "core/vector/BoundsSurface.h"
#include "core/raster/ImageSurface.h"
#include "core/raster/TailCover.h"
#include "core/vector/PainterSurface.h"
#include "core/vector/SvgSurface.h"

namespace {
const QRectF kBoard(0, 0, kBoardWidthTwips, kBoardHeightTwips);

// The box of the hook and the live steps, as drawn.
QRectF flyBounds(const DesignData &design, WorkProgress *work)
{
    BoundsSurface measured(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(measured, design, false, work);
    QRectF box;
    bool any = false;
    for (const BoundsSurface::Group &g : measured.groups) {
        if (!g.bounds || (g.id != "hook" && g.className != "step"))
            continue;
        box = any ? box.united(*g.bounds) : *g.bounds;
        any = true;
    }
    return any ? box : kBoard;
}

// The image's pixels for an area in twips at the scale; whole pixels, as
// areas keep to the crop's step.
QRect imageRect(const QRectF &area, int scale)
{
    const auto px = [scale](double twips) { return int(std::lround(twips / 15.0 * scale)); };
    return QRect(px(area.x()), px(area.y()), px(area.width()), px(area.height()));
}
} // namespace

namespace {
// Draws the rows, counting them to the work in stretches short enough for a
// stop to take effect at once. Returns true on success: it drew them all.
// Tails the surface takes from a plan were counted as the plan was worked out.
bool drawCounted(Surface &board, const BoardGeometry &geometry, const STEPREC *steps, int count, WorkProgress *work,
                 const TailCover *cover)
{
    if (!work) {
        drawSteps(board, nullptr, geometry, steps, count);
        return true;
    }
    constexpr int kStretch = 16;
    for (int done = 0; done < count; done += kStretch) {
        if (!work->carryOn())
            return false;
        const int n = std::min(kStretch, count - done);
        const int planned = cover ? cover->taken() : 0;
        drawSteps(board, nullptr, geometry, steps + done, n);
        work->carryOn(n - (cover ? cover->taken() - planned : 0));
    }
    return work->carryOn();
}

// The board as a design window opening the design draws it. Returns true on
// success: it drew to the end.
bool drawBoard(Surface &board, const DesignData &design, bool withGrid, WorkProgress *work, const TailCover *cover)
{
    const int count = int(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
    const STEPREC *steps = design.steps.data();

    // A new design window's board canvas.
    board.setDrawMode(DrawModes::CopyPen);
    board.setDrawWidth(1);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    board.setFillColor(0);
    // A black design window draws its steps twice when it opens, but every
    // figure sets the colours it fills with, so once gives the same board.
    const BoardPalette &palette = design.background == 1 ? kBlackBoard : kWhiteBoard;
    return drawCounted(board, paintBoard(board, palette, withGrid), steps, count, work, cover);
}
} // namespace

long drawingWork(const DesignData &design)
{
    return long(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
}

bool renderDesign(Surface &board, const DesignData &design, bool withGrid, WorkProgress *work)
{
    if (!(board.coverRatio() > 0))
        return drawBoard(board, design, withGrid, work, nullptr);
    // The heavy tails first, from the last back, then the design with each
    // of them as what it leaves to be seen.
    TailCover cover(board.ScaleWidth(), board.ScaleHeight(), board.coverRatio());
    drawBoard(cover.log(), design, withGrid, nullptr, nullptr);
    if (cover.tails() == 0)
        return drawBoard(board, design, withGrid, work, nullptr);
    if (!cover.settle(work))
        return false;
    board.useCover(&cover);
    const bool drawn = drawBoard(board, design, withGrid, work, &cover);
    board.useCover(nullptr);
    return drawn;
}

namespace {
void copySettings(Surface &to, const Surface &from)
{
    to.setDrawMode(from.drawMode());
    to.setDrawWidth(from.drawWidth());
    to.setDrawStyle(from.drawStyle());
    to.setFillStyle(from.fillStyle());
    to.setFillColor(from.fillColor());
}
} // namespace

void renderLastStep(Surface &board, const DesignData &design)
{
    const int count = int(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
    if (count == 0)
        return;
    const STEPREC *steps = design.steps.data();
    // The board and the rows before it drawn where nothing shows, so that the
    // last starts from the settings they leave, as in renderDesign.
    NullSurface before(board.ScaleWidth(), board.ScaleHeight());
    before.setDrawMode(DrawModes::CopyPen);
    before.setDrawWidth(1);
    before.setDrawStyle(DrawStyles::InsideSolid);
    before.setFillStyle(FillStyles::Solid);
    before.setFillColor(0);
    const BoardGeometry geometry = paintBoard(before, design.background == 1 ? kBlackBoard : kWhiteBoard);
    drawSteps(before, nullptr, geometry, steps, count - 1);
    copySettings(board, before);
    drawSteps(board, nullptr, geometry, steps + count - 1, 1, count, count);
}

QRectF pictureArea(const DesignData &design, const PictureOptions &options, WorkProgress *work)
{
    if (!options.crop)
        return kBoard;
    const QRectF fly =
        flyBounds(design, work).adjusted(-kCropMarginTwips, -kCropMarginTwips, kCropMarginTwips, kCropMarginTwips);
    const auto down = [](double v) { return std::floor(v / kCropStepTwips) * kCropStepTwips; };
    const auto up = [](double v) { return std::ceil(v / kCropStepTwips) * kCropStepTwips; };
    // The board's own edges keep to the step too.
    return QRectF(QPointF(down(fly.left()), down(fly.top())), QPointF(up(fly.right()), up(fly.bottom())))
        .intersected(kBoard);
}

QImage designImage(const DesignData &design, int scale)
{
    PictureOptions options;
    options.scale = scale;
    return designImage(design, options);
}

QImage designImage(const DesignData &design, const PictureOptions &options, WorkProgress *work)
{
    const int scale = std::max(1, options.scale);
    QImage whole;
    if (options.smooth) {
        whole = QImage(imageRect(kBoard, scale).size(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale / 15.0, scale / 15.0);
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setPixelAligned(true);
        board.setClipping(false);
        board.setBundleRegions(scale);
        if (!renderDesign(board, design, options.grid, work))
            return QImage();
    } else {
        ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
        if (!renderDesign(board, design, options.grid, work))
            return QImage();
        whole = board.image();
    }
    if (!options.crop)
        return whole;
    // Cut from the whole board, so a cropped picture is that board's pixels.
    const QRectF area = pictureArea(design, options, work);
    return work && work->stopped() ? QImage() : whole.copy(imageRect(area, scale));
}

bool writeDesignSvg(QIODevice &device, const DesignData &design, const PictureOptions &options, WorkProgress *work)
{
    // The design's own bytes come first, before the drawing, so a reader
    // finds them without reading the picture.
    const QByteArray carried = carriedDesignBytes(design);
    SvgSurface board(device, kBoardWidthTwips, kBoardHeightTwips, design.name, 16777215.0,
                     [&carried](SvgWriter &svg) { carryDesign(svg, carried); });
    board.showArea(pictureArea(design, options, work), options.scale);
    const bool drawn = renderDesign(board, design, options.grid, work) && !(work && work->stopped());
    return board.finish() && drawn;
}

QByteArray designSvg(const DesignData &design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDesignSvg(buffer, design);
    return bytes;
}

bool writeDesignPdf(QIODevice &device, const DesignData &design, const PictureOptions &options, WorkProgress *work)
{
    const QRectF area = pictureArea(design, options, work);
    const int scale = std::max(1, options.scale);
    QPdfWriter pdf(&device);
    // A device unit a twip at scale 1; a twip is a twentieth of a point.
    pdf.setResolution(1440);
    pdf.setPageSize(QPageSize(area.size() * scale / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(design.name);
    pdf.setCreator(QStringLiteral("Quobrint"));
    carryDesign(pdf, carriedDesignBytes(design), design.name);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    p.scale(scale, scale);
    p.translate(-area.topLeft());
    bool drawn;
    {
        // The page ends where the picture does.
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false);
        board.setBundleRegions(scale);
        drawn = renderDesign(board, design, options.grid, work) && !(work && work->stopped());
    }
    const bool ended = p.end();
    if (work) // the page's finish, counted as a drawing of the design
        work->carryOn(drawingWork(design));
    return ended && drawn;
}
