#pragma once
// A tail's fibres, and drawing all of them at once.
#include <cstdint>
#include <memory>
#include "core/elements/Elements.h"

// Where each fibre of a tail runs: from the origin to the vertical line at
// endX, the ends spread evenly from top down.
struct TailFibres {
    float x, y; // the origin
    float endX;
    float top;     // the first fibre's end
    float spacing; // between neighbouring ends
    int16_t step;  // segment length of a curved fibre
    int16_t style;
    int16_t count;

    bool curved() const { return style == TailStyles::CurvedLeft || style == TailStyles::CurvedRight; }
    bool drawn() const { return style >= TailStyles::StraightLeft && style <= TailStyles::CurvedRight; }
    // Each end from the first by its number: never summed fibre by fibre.
    float endY(int i) const { return top + spacing * float(i); }
};

// Draws every fibre in the colour on a surface whose segments paint what
// their end pixels decide, however often drawn (Surface::pixelOf): there the
// order of a tail's segments, all of one colour, does not show. A straight
// tail goes to the surface as one bundle of segments, a curved one as one
// bundle for each of its segments (every fibre's first, then every fibre's
// second...), so that thousands of fibres on a few pixels cost those pixels.
// The segments are those the fibres drawn one by one would draw.
void drawFibresTogether(Surface &canvas, const TailFibres &fibres, double colour);

// A tail's fibres handed to a surface together, to draw as
// drawFibresTogether does, now or later.
class TailBundles : public FibreBundles {
public:
    TailBundles(const TailFibres &fibres, double segments, double colour)
        : FibreBundles(segments, colour), fibres_(fibres)
    {
    }
    void drawOn(Surface &surface) const override { drawFibresTogether(surface, fibres_, colour()); }
    std::unique_ptr<FibreBundles> copy() const override { return std::make_unique<TailBundles>(*this); }
    bool sameShape(const FibreBundles &other) const override;
    std::size_t shape() const override;

private:
    TailFibres fibres_;
};

// At most how many segments the fibres make drawn one by one on the canvas:
// a fibre's each, or for a curved one the segments along x that reach the
// canvas, times the fibres.
double segmentsOneByOne(const Surface &canvas, const TailFibres &fibres);
