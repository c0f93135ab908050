#include "ui/design/Drag.h"

#include "core/base/Numeric.h"
#include "ui/state/SharedState.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/ProgressWindow.h"
#include "ui/elements/ToolTable.h"

namespace {
int g_quietAfterProgress = 500;

bool insideBoard(const Surface &board, double x, double y)
{
    return x >= 0 && x <= board.ScaleWidth() && y >= 0 && y <= board.ScaleHeight();
}

// The board the drag began on; only its own events move or end it.
Surface *g_dragBoard = nullptr;

bool dragArmed() { return DRAGX2 != -1 && DRAGY2 != -1; }
bool dragArmedOn(const Surface &board) { return dragArmed() && g_dragBoard == &board; }

// The outline of the element the current tool would draw with the pointer
// at (x, y). It is always drawn inverted, so drawing it twice at one point
// erases it. A tool that draws nothing has none.
void drawOutline(Surface &board, int16_t x, int16_t y)
{
    if (const ElementTool *tool = toolOf(TOOLNO))
        drawToolOutline(*tool, board, x, y);
}
} // namespace

void boardMouseDown(DesignCanvas window, int button, int, double x, double y)
{
    // Meant for a progress window's stop button, come once it has gone.
    if (ProgressWindow::closedWithin(g_quietAfterProgress))
        return;
    Surface &board = window.board;
    board.setDrawMode(DrawModes::Invert);
    if (button == 1 && insideBoard(board, x, y)) {
        DRAGX1 = DRAGX2 = roundToInt16(x);
        DRAGY1 = DRAGY2 = roundToInt16(y);
        g_dragBoard = &board;
        // Drawn at the stored point, where the next event will erase it.
        drawOutline(board, DRAGX2, DRAGY2);
    }
    board.setDrawMode(DrawModes::CopyPen);
}

void boardMouseMove(DesignCanvas window, int button, int, double x, double y)
{
    Surface &board = window.board;
    board.setDrawMode(DrawModes::Invert);
    if (button == 1 && dragArmedOn(board) && insideBoard(board, x, y)) {
        const int16_t nx = roundToInt16(x), ny = roundToInt16(y);
        drawOutline(board, DRAGX2, DRAGY2);
        drawOutline(board, nx, ny);
        DRAGX2 = nx;
        DRAGY2 = ny;
    }
    board.setDrawMode(DrawModes::CopyPen);
}

void boardMouseUp(DesignCanvas window, int button, int, double, double)
{
    Surface &board = window.board;
    board.setDrawMode(DrawModes::Invert);
    if (button == 1 && dragArmedOn(board)) {
        drawOutline(board, DRAGX2, DRAGY2);
        board.setDrawMode(DrawModes::CopyPen);
        // A tool that draws nothing counts as a failure, and so does a click
        // that places no element; a full design takes no more steps, so
        // nothing is drawn for one.
        const ElementTool *tool = toolOf(TOOLNO);
        if (tool && tool->element().placedBy(DragRect{DRAGX1, DRAGY1, DRAGX2, DRAGY2}) && slotTakesStep(CURDESIGN)
            && tool->draw(window))
            ADDSTEP();
        g_dragBoard = nullptr;
        DRAGX2 = -1;
        DRAGY2 = -1;
    }
    board.setDrawMode(DrawModes::CopyPen);
}

void setQuietAfterProgress(int milliseconds) { g_quietAfterProgress = milliseconds; }

void boardDragLost(DesignCanvas window)
{
    if (dragArmedOn(window.board))
        dropDrag();
}

void dropDrag()
{
    if (dragArmed() && g_dragBoard) {
        Surface &board = *g_dragBoard;
        board.setDrawMode(DrawModes::Invert);
        drawOutline(board, DRAGX2, DRAGY2);
        board.setDrawMode(DrawModes::CopyPen);
    }
    g_dragBoard = nullptr;
    DRAGX2 = -1;
    DRAGY2 = -1;
}
