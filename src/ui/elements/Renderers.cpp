/*
 * Gathers the shared settings and the drag words into a step for each core renderer, then passes
 * on what the drawing leaves behind. The renderers' drew flag is turned round on return.
 */
#include "ui/elements/Renderers.h"

#include "ui/elements/ElementTool.h"
#include "ui/state/SharedState.h"

namespace {
DragRect dragRect() { return DragRect{DRAGX1, DRAGY1, DRAGX2, DRAGY2}; }
} // namespace

bool DRAWHACKLE(DesignCanvas window)
{
    const HackleStep hackle{dragRect(), HACKLEANGLE, HACKLEPITCH, drawColour()};
    return !leaveAndList(window, hackleElement(), drawHackle(window.board, currentBoard(), hackle));
}

bool DRAWBODY(DesignCanvas window)
{
    const BodyStep body{dragRect(), BODYSHAPE, drawColour()};
    return !leaveAndList(window, bodyElement(), drawBody(window.board, currentBoard(), body));
}

bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour)
{
    const TailStep tail{x, y, TAILSTYLE, TAILCOUNT, TAILLENGTH, TAILUPPER, TAILLOWER, colour};
    const TailDrawn drawn = drawTail(canvas, currentBoard(), tail);
    // Written back whether or not the tail drew, so a caller that must keep its origin passes
    // copies.
    y = drawn.y;
    x = drawn.x;
    // The dialog's preview passes no list, and so records nothing.
    if (list)
        listStep(*list, tailElement().stepText());
    return !drawn.drew;
}
