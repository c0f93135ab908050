#include "core/base/Numeric.h"
#include "core/elements/Elements.h"
#include "core/elements/Strokes.h"
#include "core/elements/TailFibres.h"

TailOutcome drawTail(Surface &canvas, const BoardGeometry &geometry, const TailStep &step)
{
    // The origin stays on the last measured board, whatever canvas this is.
    TailOutcome out;
    int16_t &y = out.y;
    float &x = out.x;
    y = step.y;
    x = step.x;
    if (y >= geometry.canvasHeight)
        y = geometry.canvasHeight;
    if (y < 0)
        y = 0;
    if (x >= float(geometry.canvasWidth))
        x = float(geometry.canvasWidth);
    if (!(x >= 0))
        x = 0;

    const float tpp = geometry.twipsPerPixel;
    const int16_t n = step.count;
    const float reach = step.length * tpp;
    TailFibres fibres;
    fibres.x = x;
    fibres.y = float(y);
    fibres.style = step.style;
    fibres.count = n;
    fibres.endX = step.style == TailStyles::StraightLeft || step.style == TailStyles::CurvedLeft ? x - reach
                                                                                                 : x + reach;
    fibres.top = float(y) - step.upper * tpp;
    // The ends are deliberately worked out in single precision, as they have
    // always been. One fibre has no spread to share out: it goes to the upper end.
    fibres.spacing = n > 1 ? ((step.lower + step.upper) * tpp) / float(int16_t(n - 1)) : 0.0f;
    fibres.step = roundToInt16(double(4.0f * tpp));

    // Where the order of the segments does not show, or the surface would
    // rather have them together, it is given them all at once; elsewhere
    // (tests' recordings, the few fibres of an ordinary tail in an SVG or on
    // paper) each fibre is drawn in turn, segment by segment.
    long long px, py;
    const double segments = segmentsOneByOne(canvas, fibres);
    if (canvas.pixelOf(x, double(y), px, py) || canvas.takesBundles(segments)) {
        canvas.drawFibres(TailBundles(fibres, segments, step.colour));
        return out;
    }
    for (int i = 0; i < n; ++i) {
        const float endY = fibres.endY(i);
        switch (step.style) {
        case TailStyles::StraightLeft:
        case TailStyles::StraightRight:
            canvas.Line(x, y, fibres.endX, endY, step.colour);
            break;
        case TailStyles::CurvedLeft:
        case TailStyles::CurvedRight:
            CURVELINE(canvas, x, fibres.y, fibres.endX, endY, fibres.step, step.colour);
            break;
        default:
            break;
        }
    }
    return out;
}
