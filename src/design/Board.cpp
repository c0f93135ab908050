/*
 * Paints the empty board and replays the recorded steps of the current design over it. Both work
 * through program-wide variables: DRAWBOARD sets the canvas size, grid unit and hook geometry,
 * while REDRAWSTEPS loads each step's values into the drag, colour and tool variables that the
 * drawing procedures work with. REDRAWSTEPS paints no background of its own, so the steps land on
 * whatever the board already shows.
 */
#include "design/Board.h"

#include <algorithm>

#include "app/Numeric.h"
#include "app/SharedState.h"
#include "render/Renderers.h"

void DRAWBOARD(Surface &board, int16_t hook, int16_t grid, int16_t background)
{
    CANVASSIZE[0] = roundToInt16(board.ScaleWidth());
    CANVASSIZE[1] = roundToInt16(board.ScaleHeight());
    const double W = CANVASSIZE[0], H = CANVASSIZE[1];
    DRAGX2 = -1;
    DRAGY2 = -1;
    SHANKX = 10;
    SHANKY = 10;
    BENDY = 13;
    SHANKLEN = 12;
    // The width alone sets the unit, so the squares stay square. A board 4500 wide has units of
    // 150, and the 19 horizontal lines run from 150 to 2850, making 20 rows at a height of 3000.
    GRIDUNIT = float(W) / 30.0f;
    const double G = GRIDUNIT;

    board.setBackColor(PALETTE16(background));

    board.setDrawWidth(1);
    const double gridColour = PALETTE16(grid);
    for (int i = 1; i <= 19; ++i)
        board.Line(0, i * G, W, i * G, gridColour);
    for (int j = 1; j <= 29; ++j)
        board.Line(j * G, 0, j * G, H, gridColour);

    // The hook comes after the grid so that its thicker strokes lie on top.
    board.setDrawWidth(2);
    const double hookColour = PALETTE16(hook);
    // Shank and eye stroke.
    board.Line(SHANKX * G, SHANKY * G, (SHANKX + SHANKLEN) * G, SHANKY * G, hookColour);
    board.Line((SHANKX + SHANKLEN) * G, SHANKY * G, (SHANKX + SHANKLEN + 1) * G, (SHANKY + 1) * G,
               hookColour);
    // The bend: the left half of an ellipse, 4 grid units across and 3 high.
    const double pi = 3.14;
    // The centre is (10, 13) in grid units, so the arc runs from the shank at y = 10 round to the
    // point's line at y = 16.
    board.CircleArc(SHANKX * G, BENDY * G, 4 * G, hookColour, pi * 1 / 2, pi * 3 / 2, 3.0 / 4.0);
    // Point and barb.
    board.Line(SHANKX * G, (BENDY + 3) * G, (SHANKX + 2.5) * G, (BENDY + 3) * G, hookColour);
    // 2 * BENDY - SHANKY mirrors the shank in the bend's centre: 26 - 10 = 16, the height of the
    // point. The barb runs from (11, 15.5) down to (12, 16).
    board.Line((SHANKX + 1) * G, (2 * BENDY - SHANKY - 0.5) * G, (SHANKX + 2) * G,
               (2 * BENDY - SHANKY) * G, hookColour);
    // Back to thin lines, so the hook's width does not carry over into later drawing.
    board.setDrawWidth(1);
}

void REDRAWSTEPS(DesignCanvas window)
{
    // The colour and the tool parameters come back as they were.
    const int16_t savedRGB[3] = {DRAWRGB[0], DRAWRGB[1], DRAWRGB[2]};
    const int16_t savedShape = BODYSHAPE;
    const int16_t savedAngle = roundToInt16(HACKLEANGLE);
    const int16_t savedPitch = HACKLEPITCH;
    const int16_t savedUpper = roundToInt16(TAILUPPER);
    const int16_t savedLower = roundToInt16(TAILLOWER);
    const int16_t savedLength = roundToInt16(TAILLENGTH);
    const int16_t savedStyle = TAILSTYLE;
    const int16_t savedCount = TAILCOUNT;

    window.list.beginRebuild();
    window.list.Clear();
    const int slot = CURDESIGN;
    // Rows count from 1, and the table's last row caps the loop should the slot's count exceed it.
    const int last = std::min<int>(STEPTABLE.count(slot), STEPTABLE.lastRow());
    for (int r = 1; r <= last; ++r) {
        const STEPREC step = STEPTABLE.at(slot, r);
        switch (step.KIND) {
        case 0:
        case 1:
            DRAGX1 = step.V1;
            DRAGY1 = step.V2;
            DRAGX2 = step.V3;
            DRAGY2 = step.V4;
            DRAWRGB[0] = step.RED;
            DRAWRGB[1] = step.GREEN;
            DRAWRGB[2] = step.BLUE;
            // P1 depends on the kind: the angle for a hackle, the shape for a body and the style
            // for a tail.
            if (step.KIND == 0) {
                HACKLEANGLE = step.P1;
                HACKLEPITCH = step.P2;
                DRAWHACKLE(window);
            } else {
                BODYSHAPE = step.P1;
                DRAWBODY(window);
            }
            break;
        case 2: {
            // A tail stores one point only, so V3 to V5 are free for its upper, lower and length
            // values.
            DRAGX2 = step.V1;
            DRAGY2 = step.V2;
            TAILUPPER = step.V3;
            TAILLOWER = step.V4;
            TAILLENGTH = step.V5;
            DRAWRGB[0] = step.RED;
            DRAWRGB[1] = step.GREEN;
            DRAWRGB[2] = step.BLUE;
            TAILSTYLE = step.P1;
            TAILCOUNT = step.P2;
            int16_t y = DRAGY2;
            float x = DRAGX2;
            const double colour = rgbColour(step.RED, step.GREEN, step.BLUE);
            DRAWTAIL(window.board, &window.list, y, x, colour);
            break;
        }
        case 10:
        case 11:
        case 12:
        case 13:
            // These kinds draw nothing but still take an entry in the list; kinds not named here
            // get neither.
            window.list.AddItem("DELETE");
            break;
        default:
            break;
        }
    }
    window.list.endRebuild();

    DRAWRGB[0] = savedRGB[0];
    DRAWRGB[1] = savedRGB[1];
    DRAWRGB[2] = savedRGB[2];
    BODYSHAPE = savedShape;
    HACKLEANGLE = savedAngle;
    HACKLEPITCH = savedPitch;
    TAILUPPER = savedUpper;
    TAILLOWER = savedLower;
    TAILLENGTH = savedLength;
    TAILSTYLE = savedStyle;
    TAILCOUNT = savedCount;
    // A release that reaches the board after a redraw must find no drag armed.
    DRAGX2 = -1;
    DRAGY2 = -1;
}
