#include "core/design/Board.h"

#include "core/base/Numeric.h"
#include "core/elements/ElementTable.h"

BoardGeometry paintBoard(Surface &board, const BoardPalette &palette, bool withGrid)
{
    BoardGeometry g;
    g.canvasWidth = roundToInt16(board.ScaleWidth());
    g.canvasHeight = roundToInt16(board.ScaleHeight());
    const double W = g.canvasWidth, H = g.canvasHeight;
    g.shankX = 10;
    g.shankY = 10;
    g.bendY = 13;
    g.shankLen = 12;
    g.gridUnit = float(W) / 30.0f;
    const double G = g.gridUnit;
    const double shankX = g.shankX, shankY = g.shankY, bendY = g.bendY, shankLen = g.shankLen;

    board.setBackColor(PALETTE16(palette.background));

    board.setDrawWidth(1);
    if (withGrid) {
        const double gridColour = PALETTE16(palette.grid);
        board.beginGroup(FigureGroup{"grid"});
        for (int i = 1; i <= 19; ++i)
            board.Line(0, i * G, W, i * G, gridColour);
        for (int j = 1; j <= 29; ++j)
            board.Line(j * G, 0, j * G, H, gridColour);
        board.endGroup();
    }

    board.beginGroup(FigureGroup{"hook"});
    board.setDrawWidth(2);
    const double hookColour = PALETTE16(palette.hook);
    // Shank and eye stroke.
    board.Line(shankX * G, shankY * G, (shankX + shankLen) * G, shankY * G, hookColour);
    board.Line((shankX + shankLen) * G, shankY * G, (shankX + shankLen + 1) * G, (shankY + 1) * G, hookColour);
    // The bend: the left half of an ellipse, 4 grid units across and 3 high.
    // Its pi is deliberately 3.14, so it starts and ends a little short of
    // the vertical, as it always has.
    const double pi = 3.14;
    board.CircleArc(shankX * G, bendY * G, 4 * G, hookColour, pi * 1 / 2, pi * 3 / 2, 3.0 / 4.0);
    // Point and barb.
    board.Line(shankX * G, (bendY + 3) * G, (shankX + 2.5) * G, (bendY + 3) * G, hookColour);
    board.Line((shankX + 1) * G, (2 * bendY - shankY - 0.5) * G, (shankX + 2) * G, (2 * bendY - shankY) * G,
               hookColour);
    board.endGroup();
    board.setDrawWidth(1);
    return g;
}

namespace {
// Draws and lists the rows, or, with no board, lists them alone, each
// element working out without drawing whether it would be drawn (and so
// listed).
StepsDrawn eachStep(Surface *board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int count,
                    int firstRow, int firstLive = 1)
{
    StepsDrawn drawn;
    // Each live step is a group of its own, numbered as the live steps go.
    int live = firstLive - 1;
    for (int i = 0; i < count; ++i) {
        const STEPREC &step = steps[i];
        const int row = firstRow + i;
        if (const Element *element = elementOf(step.KIND)) {
            ElementDrawn out;
            if (board) {
                board->beginGroup(FigureGroup{nullptr, "step", ++live, element->name()});
                out = element->draw(*board, geometry, step);
                board->endGroup();
            } else {
                out = element->measure(geometry, step);
            }
            // A rectangle leaves itself behind, drawn or not.
            if (element->placement() == Placement::Rectangle) {
                drawn.anyRect = true;
                drawn.lastRect = out.rect;
            }
            if (list && out.drew)
                listStoredStep(*list, element->stepText(), row);
        } else if (list && listedAsDeleted(step.KIND)) {
            list->AddItemOfRow(StepTexts::Deleted, row);
        }
    }
    return drawn;
}
} // namespace

StepsDrawn drawSteps(Surface &board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int count,
                     int firstRow, int firstLive)
{
    return eachStep(&board, list, geometry, steps, count, firstRow, firstLive);
}

StepsDrawn listSteps(StepList &list, const BoardGeometry &geometry, const STEPREC *steps, int count, int firstRow)
{
    return eachStep(nullptr, &list, geometry, steps, count, firstRow);
}
