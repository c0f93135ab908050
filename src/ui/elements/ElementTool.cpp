#include "ui/elements/ElementTool.h"

#include "ui/state/SharedState.h"

namespace {
STEPREC toolStep(const ElementTool &tool, const DragRect &drag)
{
    STEPREC step = tool.element().placed(tool.settings(), drag);
    step.RED = DRAWRGB[0];
    step.GREEN = DRAWRGB[1];
    step.BLUE = DRAWRGB[2];
    return step;
}
} // namespace

bool ElementTool::draw(DesignCanvas window) const
{
    return leaveAndList(window, element_, element_.draw(window.board, currentBoard(), stepFromTool(*this)));
}

bool leaveAndList(DesignCanvas window, const Element &element, const ElementDrawn &drawn)
{
    if (element.placement() == Placement::Rectangle)
        setDragRect(drawn.rect);
    if (drawn.drew)
        listStep(window.list, element.stepText());
    return drawn.drew;
}

STEPREC stepFromTool(const ElementTool &tool) { return toolStep(tool, DragRect{DRAGX1, DRAGY1, DRAGX2, DRAGY2}); }

void drawToolOutline(const ElementTool &tool, Surface &board, int16_t x, int16_t y)
{
    tool.element().outline(board, currentBoard(), toolStep(tool, DragRect{DRAGX1, DRAGY1, x, y}));
}
