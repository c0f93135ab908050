#include <QString>
#include <QStringList>

#include "core/base/Numeric.h"
#include "core/elements/Element.h"
#include "core/elements/Strokes.h"
#include "core/elements/TailFibres.h"

TailDrawn drawTail(Surface &canvas, const BoardGeometry &geometry, const TailStep &step)
{
    // The origin stays on the last measured board, whatever canvas this is.
    TailDrawn out;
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
    fibres.endX = TailStyles::pointsLeft(step.style) ? x - reach : x + reach;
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

namespace {
// A tail's record: its origin in V1, V2, its upper and lower spreads and its
// length in V3..V5, its style in P1 and its fibre count in P2.
TailStep tailOf(const STEPREC &s)
{
    return TailStep{float(s.V1), s.V2,        s.P1,        s.P2,
                    float(s.V5), float(s.V3), float(s.V4), rgbColour(s.RED, s.GREEN, s.BLUE)};
}

QString styleName(int16_t style)
{
    switch (style) {
    case TailStyles::StraightLeft:
        return QString::fromUtf8("直線・左向き");
    case TailStyles::CurvedLeft:
        return QString::fromUtf8("曲線・左向き");
    case TailStyles::StraightRight:
        return QString::fromUtf8("直線・右向き");
    case TailStyles::CurvedRight:
        return QString::fromUtf8("曲線・右向き");
    default:
        return QString::fromUtf8("スタイル番号 %1（描かれません）").arg(style);
    }
}

class Tail final : public Element {
public:
    Tail() : Element(StepKinds::Tail, "tail", "Tail", "テール", Placement::Point) {}

    QStringList recipeSettings(const STEPREC &step) const override
    {
        const TailStep t = tailOf(step);
        return {QString::fromUtf8("スタイル ") + styleName(t.style), QString::fromUtf8("本数 %1").arg(t.count),
                QString::fromUtf8("長さ ") + RecipeWords::shankParts(int(t.length)),
                QString::fromUtf8("上の広がり ") + RecipeWords::shankParts(int(t.upper)),
                QString::fromUtf8("下の広がり ") + RecipeWords::shankParts(int(t.lower))};
    }
    ElementDrawn draw(Surface &canvas, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        return ElementDrawn{drawTail(canvas, geometry, tailOf(step)).drew, DragRect{}};
    }
    // Every tail draws: there is nothing to work out.
    ElementDrawn measure(const BoardGeometry &, const STEPREC &) const override
    {
        return ElementDrawn{true, DragRect{}};
    }
    // The two outermost fibres, straight: from the origin to the far ends of
    // the upper and the lower spread.
    void outline(Surface &board, const BoardGeometry &geometry, const STEPREC &step) const override
    {
        const double colour = rgbColour(step.RED, step.GREEN, step.BLUE);
        const float tpp = geometry.twipsPerPixel;
        const double reach = double(float(step.V5) * tpp);
        const double x = step.V1, y = step.V2;
        const double endX = TailStyles::pointsLeft(step.P1) ? x - reach : x + reach;
        board.Line(x, y, endX, y - double(float(step.V3) * tpp), colour);
        board.Line(x, y, endX, y + double(float(step.V4) * tpp), colour);
    }
};
} // namespace

const Element &tailElement()
{
    static const Tail tail;
    return tail;
}
