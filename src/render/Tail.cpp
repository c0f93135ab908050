#include <vector>
#include "app/Numeric.h"
#include "app/SharedState.h"
#include "render/CurveStroke.h"
#include "render/Renderers.h"

namespace {
// The last fibre of the run from fibre i on that paints exactly what fibre
// i paints (i itself when the next one differs). A fibre's pixels move
// monotonically with its number, so when fibre j paints what i does, so
// does every fibre between: the run is found by doubling, then halving.
template <typename Same>
int lastOfRun(int i, int n, const Same &same)
{
    int good = i, bad = n;
    for (int step = 1; i + step < n; step *= 2) {
        if (!same(i + step)) {
            bad = i + step;
            break;
        }
        good = i + step;
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (same(mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

// Both points fall on the same device pixel row of the surface (their
// columns being known to agree).
bool sameRow(const Surface &canvas, double x, double ya, double yb)
{
    long long px, pa, pb;
    return canvas.pixelOf(x, ya, px, pa) && canvas.pixelOf(x, yb, px, pb) && pa == pb;
}
} // namespace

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
    const float startY = float(y);
    const int style = TAILSTYLE;
    const bool curved = style == 1 || style == 3;
    const float endX = style == 0 || style == 1 ? x - reach : x + reach;
    const auto endY = [&](int i) { return top + spacing * float(i); };

    // Where the canvas paints a segment from its end pixels alone, fibres
    // that would paint just the pixels of the fibre before them (thousands
    // of them in a tail from a foreign file, nearly all on one pixel) are
    // left out: the picture stays the same, at a cost of the fibres that
    // differ. Only the rows differ from fibre to fibre, and each moves one
    // way as the fibre number grows.
    long long probeX, probeY;
    const bool skipRepeats = (style >= 0 && style <= 3) && n > 2
        && canvas.pixelOf(x, startY, probeX, probeY);
    std::vector<float> across; // where the curved fibres' segments over the canvas end along x
    if (skipRepeats && curved) {
        const CurveStroke first(canvas, x, startY, endX, endY(0), step);
        long done = 0;
        for (float f = CurveStroke::first(); first.drawable() && first.within(f); f = first.next(f)) {
            if (first.acrossCanvas(first.segment(f)))
                across.push_back(f);
            if (++done >= CurveStroke::kMaxSegments)
                break;
        }
    }
    const auto samePixels = [&](int i, int j) {
        if (!curved)
            return sameRow(canvas, endX, endY(i), endY(j));
        const CurveStroke a(canvas, x, startY, endX, endY(i), step);
        const CurveStroke b(canvas, x, startY, endX, endY(j), step);
        if (!a.drawable() || !b.drawable())
            return false;
        for (const float f : across) {
            const CurveSegment ga = a.segment(f), gb = b.segment(f);
            // Off the canvas on the same side, both paint nothing, and so
            // does every fibre between.
            const int side = a.sideOfCanvas(ga);
            if (side != 0 && side == b.sideOfCanvas(gb))
                continue;
            if (!sameRow(canvas, ga.xa, ga.ya, gb.ya) || !sameRow(canvas, ga.xb, ga.yb, gb.yb))
                return false;
        }
        return true;
    };

    for (int i = 0; i < n; ++i) {
        const float fibreY = endY(i);
        switch (style) {
        case 0:
        case 2:
            canvas.Line(x, y, endX, fibreY, colour);
            break;
        case 1:
        case 3:
            CURVELINE(canvas, x, startY, endX, fibreY, step, colour);
            break;
        default:
            break;
        }
        if (skipRepeats)
            i = lastOfRun(i, n, [&](int j) { return samePixels(i, j); });
    }

    if (list) {
        list->AddItem("Tail");
        list->setListIndex(list->ListCount() - 1);
    }
    return false;
}
