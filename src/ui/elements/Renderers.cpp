#include "ui/elements/Renderers.h"

#include "ui/state/SharedState.h"
#include "core/elements/Elements.h"

namespace {
// The rectangle left in the drag words, and the element listed when drawn.
bool leaveAndList(DesignCanvas window, const ElementOutcome &drawn, const char *text)
{
    setDragRect(drawn.rect);
    if (!drawn.failed)
        listStep(window.list, text);
    return drawn.failed;
}
} // namespace

bool DRAWHACKLE(DesignCanvas window)
{
    return leaveAndList(window, drawHackle(window.board, currentBoard(), currentHackle()), StepTexts::Hackle);
}

bool DRAWBODY(DesignCanvas window)
{
    return leaveAndList(window, drawBody(window.board, currentBoard(), currentBody()), StepTexts::Body);
}

bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour)
{
    const TailOutcome drawn = drawTail(canvas, currentBoard(), currentTail(x, y, colour));
    y = drawn.y;
    x = drawn.x;
    if (list)
        listStep(*list, StepTexts::Tail);
    return drawn.failed;
}
