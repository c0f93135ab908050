/*
 * Carries a tool's settings between the shared state, a drawn element and a recorded step. Drawing
 * builds a step from the settings, the drag words and the drawing colour, hands it to the element,
 * and lets leaveAndList store the outcome. Editing lends the shared state to one recorded step
 * while its dialog runs.
 */
#include "ui/elements/ElementTool.h"

#include <cmath>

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

bool editStepSettings(const ElementTool &tool, STEPREC &step)
{
    const STEPREC own = tool.settings();
    // The dialog works on the shared state, so the step's words take the place of the tool's until
    // it closes; the words saved in own go back on OK and on cancel alike.
    tool.putSettings(step);
    double colour = rgbColour(step.RED, step.GREEN, step.BLUE);
    const bool ok = tool.editDialog(colour);
    const STEPREC edited = tool.settings();
    tool.putSettings(own);
    if (!ok)
        return false;
    const Element &element = tool.element();
    // An element placed by a point keeps it in V1 and V2 and is given it as the drag's end, so the
    // start is left at zero.
    const DragRect place = element.placement() == Placement::Rectangle ? DragRect{step.V1, step.V2, step.V3, step.V4}
                                                                       : DragRect{0, 0, step.V1, step.V2};
    STEPREC changed = element.placed(edited, place);
    changed.KIND = step.KIND; // a deleted step stays deleted
    const long c = std::lround(colour);
    // Red is the lowest byte: 33023 gives 255, 128 and 0.
    changed.RED = int16_t(c & 255);
    changed.GREEN = int16_t((c >> 8) & 255);
    changed.BLUE = int16_t((c >> 16) & 255);
    step = changed;
    return true;
}
