#include "core/design/Board.h"

#include "core/base/Numeric.h"
#include "core/steps/StepRecords.h"
#include "core/surface/NullSurface.h"

BoardGeometry paintBoard(Surface &board, int16_t hook, int16_t grid, int16_t background, bool withGrid)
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

    board.setBackColor(PALETTE16(background));

    board.setDrawWidth(1);
    if (withGrid) {
        const double gridColour = PALETTE16(grid);
        board.beginGroup(FigureGroup{"grid"});
        for (int i = 1; i <= 19; ++i)
            board.Line(0, i * G, W, i * G, gridColour);
        for (int j = 1; j <= 29; ++j)
            board.Line(j * G, 0, j * G, H, gridColour);
        board.endGroup();
    }

    board.beginGroup(FigureGroup{"hook"});
    board.setDrawWidth(2);
    const double hookColour = PALETTE16(hook);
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
// Draws and lists the rows, or, with no board, lists them alone: a hackle or
// a body is then worked out on a surface that keeps nothing (whether it is
// listed depends on where it lies), a tail not at all (it always is).
StepsDrawn eachStep(Surface *board, StepList *list, const BoardGeometry &geometry, const STEPREC *steps, int count,
                    int firstRow, int firstLive = 1)
{
    NullSurface nowhere(geometry.canvasWidth, geometry.canvasHeight);
    Surface &surface = board ? *board : nowhere;
    StepsDrawn drawn;
    // Each live step is a group of its own, numbered as the live steps go.
    int live = firstLive - 1;
    const auto group = [&](const char *kind) { surface.beginGroup(FigureGroup{nullptr, "step", ++live, kind}); };
    for (int i = 0; i < count; ++i) {
        const STEPREC &step = steps[i];
        const int row = firstRow + i;
        const auto listed = [list, row](bool failed, const char *text) {
            if (list && !failed)
                listStoredStep(*list, text, row);
        };
        // A hackle or a body leaves its rectangle behind, drawn or not.
        const auto boxed = [&](const ElementOutcome &out, const char *text) {
            surface.endGroup();
            drawn.anyRect = true;
            drawn.lastRect = out.rect;
            listed(out.failed, text);
        };
        switch (step.KIND) {
        case StepKinds::Hackle: {
            group("hackle");
            boxed(drawHackle(surface, geometry, hackleOf(step)), StepTexts::Hackle);
            break;
        }
        case StepKinds::Body: {
            group("body");
            boxed(drawBody(surface, geometry, bodyOf(step)), StepTexts::Body);
            break;
        }
        case StepKinds::Tail: {
            bool failed = false;
            if (board) {
                group("tail");
                failed = drawTail(*board, geometry, tailOf(step)).failed;
                board->endGroup();
            }
            listed(failed, StepTexts::Tail);
            break;
        }
        case StepKinds::Deleted + StepKinds::Hackle:
        case StepKinds::Deleted + StepKinds::Body:
        case StepKinds::Deleted + StepKinds::Tail:
        case StepKinds::Deleted + 3: // listed too, though no tool records a kind 3
            if (list)
                list->AddItemOfRow(StepTexts::Deleted, row);
            break;
        default:
            break;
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
