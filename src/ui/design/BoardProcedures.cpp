#include "ui/design/BoardProcedures.h"

#include <algorithm>

#include "core/base/Numeric.h"
#include "ui/design/Drag.h"
#include "ui/design/RedrawProgress.h"
#include "ui/state/SharedState.h"

void DRAWBOARD(Surface &board, const BoardPalette &palette)
{
    dropDrag();
    setCurrentBoard(paintBoard(board, palette));
}

void REDRAWSTEPS(DesignCanvas window)
{
    // The steps' drawing goes through the drag words.
    dropDrag();
    window.list.beginRebuild();
    window.list.Clear();
    const int slot = CURDESIGN;
    const int last = std::min<int>(STEPTABLE.count(slot), STEPTABLE.lastRow());
    StepsDrawn drawn;
    if (last > 0) {
        // In stretches short enough for a stop to take effect at once; once
        // stopped, the rest is listed, not drawn.
        constexpr int kStretch = 64;
        const STEPREC *rows = STEPTABLE.rowsThrough(slot, last) + 1;
        RedrawProgress progress(last);
        bool drawing = true;
        for (int done = 0; done < last; done += kStretch) {
            const int n = std::min(kStretch, last - done);
            drawing = drawing && progress.carryOn(done);
            const StepsDrawn part = drawing ? drawSteps(window.board, &window.list, currentBoard(), rows + done, n,
                                                        done + 1)
                                            : listSteps(window.list, currentBoard(), rows + done, n, done + 1);
            if (part.anyRect)
                drawn = part;
        }
    }
    window.list.endRebuild();

    // What the steps' drawing leaves: the last rectangle in the drag words;
    // the colour and the tool parameters as they were, held as the 16-bit
    // words a step keeps them in.
    if (drawn.anyRect) {
        DRAGX1 = drawn.lastRect.x1;
        DRAGY1 = drawn.lastRect.y1;
    }
    HACKLEANGLE = roundToInt16(HACKLEANGLE);
    TAILUPPER = roundToInt16(TAILUPPER);
    TAILLOWER = roundToInt16(TAILLOWER);
    TAILLENGTH = roundToInt16(TAILLENGTH);
    // A release that reaches the board after a redraw must find no drag armed.
    DRAGX2 = -1;
    DRAGY2 = -1;
}
