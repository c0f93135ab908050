/*
 * Draws a body about the shank line as an oval, one of two oval arcs or a box. The shared drag
 * corners are ordered, tested against the shank and clamped to it, in that order, and then give
 * the shape its width and half-height. A true result means nothing was drawn or listed, though the
 * corners may have changed.
 */
#include <algorithm>
#include "app/Numeric.h"
#include "app/SharedState.h"
#include "render/Renderers.h"
#include "render/ShankRect.h"

namespace {
constexpr double kPi = 3.1415926;
}

bool DRAWBODY(DesignCanvas window)
{
    orderDragRect();
    const ShankStretch shank = currentShank();
    // Tested before the clamp, which would move only one edge of such a rectangle and leave the
    // corners crossed.
    if (shank.left > DRAGX2 && shank.left > DRAGX1)
        return true;
    if (DRAGX2 > shank.right && DRAGX1 > shank.right)
        return true;
    if (!reachesShank(shank))
        return true;
    clampToShank(shank);

    // The farther edge decides: with the line at 1000 and edges at 900 and 1050, h is the larger
    // of 102 and 52.
    const int16_t h = roundToInt16(
        std::max(shank.line + 2 - double(DRAGY1), double(DRAGY2) - (shank.line - 2)));
    const int span = DRAGX2 - DRAGX1;
    const double colour = drawColour();
    Surface &board = window.board;
    // The ovals take their proportions from the span: with none there is no
    // figure to draw.
    if (BODYSHAPE >= 0 && BODYSHAPE <= 2 && span <= 0)
        return true;

    switch (BODYSHAPE) {
    case 0: {
        const float half = float(span) / 2.0f;
        board.setFillColor(colour);
        board.Circle(float(DRAGX1) + half, shank.line, half, colour, float(h) / half);
        break;
    }
    case 1:
        board.setFillColor(colour);
        board.CircleArc(DRAGX2, shank.line, span, colour, -(kPi * 0.5), -(kPi * 1.5),
                        float(h) / float(span));
        break;
    case 2:
        board.setFillColor(colour);
        board.CircleArc(DRAGX1, shank.line, span, colour, -(kPi * 1.5), -(kPi * 0.5),
                        float(h) / float(span));
        break;
    case 3:
        board.LineBox(DRAGX1, shank.line - h, DRAGX2, shank.line + h, colour);
        break;
    default:
        break;
    }

    window.list.AddItem("Body");
    window.list.setListIndex(window.list.ListCount() - 1);
    return false;
}
