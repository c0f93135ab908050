/*
 * Runs the element drawing functions on the program's current settings, then stores the position
 * they hand back and records the step in the list.
 */
#include "render/Renderers.h"

#include "app/SharedState.h"
#include "render/Elements.h"

bool DRAWHACKLE(DesignCanvas window)
{
    const ElementOutcome drawn = drawHackle(window.board, currentBoard(), currentHackle());
    // Stored even when the drawing failed, so the shared corners always follow what the drawing
    // made of them.
    setDragRect(drawn.rect);
    if (!drawn.failed)
        listStep(window.list, StepTexts::Hackle);
    return drawn.failed;
}

bool DRAWBODY(DesignCanvas window)
{
    const ElementOutcome drawn = drawBody(window.board, currentBoard(), currentBody());
    setDragRect(drawn.rect);
    if (!drawn.failed)
        listStep(window.list, StepTexts::Body);
    return drawn.failed;
}

bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour)
{
    const TailOutcome drawn = drawTail(canvas, currentBoard(), currentTail(x, y, colour));
    // The caller's origin is replaced by the one the drawing returns.
    y = drawn.y;
    x = drawn.x;
    if (list)
        listStep(*list, StepTexts::Tail);
    return drawn.failed;
}
