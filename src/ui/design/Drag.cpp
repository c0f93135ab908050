#include "ui/design/Drag.h"

#include "core/base/Numeric.h"
#include "ui/state/SharedState.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/ProgressWindow.h"
#include "ui/elements/Renderers.h"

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

// The outline of the element the current tool would draw at (x, y). It is
// always drawn inverted, so drawing it twice at one point erases it.
void drawOutline(Surface &board, double x, double y)
{
    const double colour = drawColour();
    switch (TOOLNO) {
    case Tools::Hackle:
    case Tools::Body:
        board.LineBox(DRAGX1, DRAGY1, x, y, colour);
        break;
    case Tools::Tail: {
        const double reach = double(TAILLENGTH * TWIPSPERPIXEL);
        const double d = TAILSTYLE != TailStyles::StraightLeft && TAILSTYLE != TailStyles::CurvedLeft ? reach : -reach;
        board.Line(x, y, x + d, y - double(TAILUPPER * TWIPSPERPIXEL), colour);
        board.Line(x, y, x + d, y + double(TAILLOWER * TWIPSPERPIXEL), colour);
        break;
    }
    default:
        break;
    }
}

// Draws the current tool's element; false when it drew.
bool drawElement(DesignCanvas window)
{
    switch (TOOLNO) {
    case Tools::Hackle:
        return DRAWHACKLE(window);
    case Tools::Body:
        return DRAWBODY(window);
    case Tools::Tail: {
        int16_t y = DRAGY2;
        float x = float(DRAGX2);
        const double colour = drawColour();
        return DRAWTAIL(window.board, &window.list, y, x, colour);
    }
    default:
        return true;
    }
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
        // A full design takes no more steps, so nothing is drawn for one.
        const bool drawable = TOOLNO >= Tools::Hackle && TOOLNO <= Tools::Tail && !refuseFullSlot(CURDESIGN);
        if (drawable && !drawElement(window))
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
