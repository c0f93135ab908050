#include "app/Numeric.h"
#include "app/SharedState.h"
#include "render/Renderers.h"
#include "render/ShankRect.h"

bool DRAWHACKLE(DesignCanvas window)
{
    orderDragRect();
    // Degrees of turn per twip along the shank, from the width as dragged.
    const int width = DRAGX2 - DRAGX1;
    if (width <= 0)
        return true; // both edges at the 16-bit limit: nothing to turn across
    const float rate = HACKLEANGLE / (float(width) / 2.0f);

    const ShankStretch shank = currentShank();
    if (!reachesShank(shank))
        return true;
    clampToShank(shank);
    const int span = DRAGX2 - DRAGX1;
    if (span <= 0)
        return true;

    // A spacing below one twip would never move along the shank.
    const double pitch = roundHalfEven(double(float(HACKLEPITCH) * TWIPSPERPIXEL));
    if (!(pitch >= 1))
        return true;
    const int w = pitch > span ? span + 1 : int(pitch);

    const float lineY = float(shank.line);
    const int16_t upper = roundToInt16(double(lineY - float(DRAGY1)));
    const int16_t lower = roundToInt16(double(float(DRAGY2) - lineY));
    const double colour = drawColour();
    for (int a = 0; a <= span; a += w) {
        const float turn = rate * float(a);
        const float x = float(DRAGX1 + a);
        POLARLINE(window.board, x, lineY, upper, 90.0f + (HACKLEANGLE - turn), colour);
        POLARLINE(window.board, x, lineY, lower, 270.0f - (HACKLEANGLE - turn), colour);
    }

    window.list.AddItem("Haccle");
    window.list.setListIndex(window.list.ListCount() - 1);
    return false;
}
