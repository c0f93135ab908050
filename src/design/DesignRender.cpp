#include "design/DesignRender.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "design/Board.h"
#include "design/DesignCarrier.h"
#include "platform/BoundsSurface.h"
#include "platform/ImageSurface.h"
#include "platform/PainterSurface.h"
#include "platform/SvgSurface.h"
#include "render/NullSurface.h"

namespace {
void copySettings(Surface &to, const Surface &from)
{
    to.setDrawMode(from.drawMode());
    to.setDrawWidth(from.drawWidth());
    to.setDrawStyle(from.drawStyle());
    to.setFillStyle(from.fillStyle());
    to.setFillColor(from.fillColor());
}

const QRectF kBoard(0, 0, kBoardWidthTwips, kBoardHeightTwips);

// The box of the hook and the live steps, as drawn.
QRectF flyBounds(const DesignData &design)
{
    BoundsSurface measured(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(measured, design, false);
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

void renderDesign(Surface &board, const DesignData &design, bool withGrid)
{
    const int count = int(std::min<std::size_t>(design.steps.size(), std::size_t(MAXSTEPS)));
    const STEPREC *steps = design.steps.data();

    // A new design window's board canvas.
    board.setDrawMode(DrawModes::CopyPen);
    board.setDrawWidth(1);
    board.setDrawStyle(DrawStyles::InsideSolid);
    board.setFillStyle(FillStyles::Solid);
    board.setFillColor(0);
    if (design.background == 1) {
        // Opening a black design draws its steps twice: once when the black
        // option is selected and once more by the open command. The second
        // pass covers every figure of the first, but starts with the canvas
        // settings the first left behind (a body's fill colour), so the first
        // runs on a canvas that keeps only those settings.
        NullSurface first(board.ScaleWidth(), board.ScaleHeight());
        copySettings(first, board);
        drawSteps(first, nullptr, paintBoard(first, 7, 8, 0, withGrid), steps, count);
        copySettings(board, first);
        drawSteps(board, nullptr, paintBoard(board, 7, 8, 0, withGrid), steps, count);
    } else {
        drawSteps(board, nullptr, paintBoard(board, 0, 7, 15, withGrid), steps, count);
    }
}

QRectF pictureArea(const DesignData &design, const PictureOptions &options)
{
    if (!options.crop)
        return kBoard;
    const QRectF fly = flyBounds(design).adjusted(-kCropMarginTwips, -kCropMarginTwips, kCropMarginTwips,
                                                  kCropMarginTwips);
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

QImage designImage(const DesignData &design, const PictureOptions &options)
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
        renderDesign(board, design, options.grid);
    } else {
        ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
        renderDesign(board, design, options.grid);
        whole = board.image();
    }
    // Cut from the whole board, so a cropped picture is that board's pixels.
    return options.crop ? whole.copy(imageRect(pictureArea(design, options), scale)) : whole;
}

bool writeDesignSvg(QIODevice &device, const DesignData &design, const PictureOptions &options)
{
    // The design's own bytes come first, before the drawing, so a reader
    // finds them without reading the picture.
    const QByteArray carried = savedDesignBytes(design);
    SvgSurface board(device, kBoardWidthTwips, kBoardHeightTwips, design.name, 16777215.0,
                     [&carried](SvgWriter &svg) { carryDesign(svg, carried); });
    board.showArea(pictureArea(design, options), options.scale);
    renderDesign(board, design, options.grid);
    return board.finish();
}

QByteArray designSvg(const DesignData &design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDesignSvg(buffer, design);
    return bytes;
}

bool writeDesignPdf(QIODevice &device, const DesignData &design, const PictureOptions &options)
{
    const QRectF area = pictureArea(design, options);
    const int scale = std::max(1, options.scale);
    QPdfWriter pdf(&device);
    // A device unit a twip at scale 1; a twip is a twentieth of a point.
    pdf.setResolution(1440);
    pdf.setPageSize(QPageSize(area.size() * scale / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(design.name);
    pdf.setCreator(QStringLiteral("Quobrint"));
    carryDesign(pdf, savedDesignBytes(design), design.name);
    QPainter p;
    if (!p.begin(&pdf))
        return true;
    p.scale(scale, scale);
    p.translate(-area.topLeft());
    {
        // The page ends where the picture does.
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false);
        board.setBundleRegions(scale);
        renderDesign(board, design, options.grid);
    }
    return !p.end();
}
