#include "app/Numeric.h"
#include "app/SharedState.h"
#include "render/Renderers.h"

bool DRAWTAIL(Surface &canvas, StepList *list, int16_t &y, float &x, const double &colour)
{
    // The origin stays on the last measured board, whatever canvas this is.
    if (y >= CANVASSIZE[1])
        y = CANVASSIZE[1];
    if (y < 0)
        y = 0;
    if (x >= float(CANVASSIZE[0]))
        x = float(CANVASSIZE[0]);
    if (!(x >= 0))
        x = 0;

    const int16_t n = TAILCOUNT;
    const float top = float(y) - TAILUPPER * TWIPSPERPIXEL;
    // One fibre has no spread to share out: it goes to the upper end.
    const float spacing =
        n > 1 ? ((TAILLOWER + TAILUPPER) * TWIPSPERPIXEL) / float(int16_t(n - 1)) : 0.0f;
    const float reach = TAILLENGTH * TWIPSPERPIXEL;
    const int16_t step = roundToInt16(double(4.0f * TWIPSPERPIXEL));
    const float left = x - reach, right = x + reach;
    const float startY = float(y);

    for (int i = 0; i < n; ++i) {
        const float endY = top + spacing * float(i);
        switch (TAILSTYLE) {
        case 0:
            canvas.Line(x, y, left, endY, colour);
            break;
        case 1:
            CURVELINE(canvas, x, startY, left, endY, step, colour);
            break;
        case 2:
            canvas.Line(x, y, right, endY, colour);
            break;
        case 3:
            CURVELINE(canvas, x, startY, right, endY, step, colour);
            break;
        default:
            break;
        }
    }

    if (list) {
        list->AddItem("Tail");
        list->setListIndex(list->ListCount() - 1);
    }
    return false;
}
