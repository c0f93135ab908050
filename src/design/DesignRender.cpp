#include "design/DesignRender.h"

#include <QBuffer>
#include <algorithm>

#include "design/Board.h"
#include "design/DesignCarrier.h"
#include "platform/ImageSurface.h"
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
} // namespace

void renderDesign(Surface &board, const DesignData &design)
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
        drawSteps(first, nullptr, paintBoard(first, 7, 8, 0), steps, count);
        copySettings(board, first);
        drawSteps(board, nullptr, paintBoard(board, 7, 8, 0), steps, count);
    } else {
        drawSteps(board, nullptr, paintBoard(board, 0, 7, 15), steps, count);
    }
}

QImage designImage(const DesignData &design, int scale)
{
    ImageSurface board(kBoardWidthTwips, kBoardHeightTwips, qreal(scale));
    renderDesign(board, design);
    return board.image();
}

bool writeDesignSvg(QIODevice &device, const DesignData &design)
{
    // The design's own bytes come first, before the drawing, so a reader
    // finds them without reading the picture.
    const QByteArray carried = savedDesignBytes(design);
    SvgSurface board(device, kBoardWidthTwips, kBoardHeightTwips, design.name, 16777215.0,
                     [&carried](SvgWriter &svg) { carryDesign(svg, carried); });
    renderDesign(board, design);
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
