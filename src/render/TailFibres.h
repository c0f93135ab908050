#pragma once
// A tail's fibres, and which of them can be left out unseen.
#include <cstdint>
#include <vector>
#include "render/Elements.h"

// Where each fibre of a tail runs: from the origin to the vertical line at
// endX, the ends spread evenly from top down.
struct TailFibres {
    float x, y;     // the origin
    float endX;
    float top;      // the first fibre's end
    float spacing;  // between neighbouring ends
    int16_t step;   // segment length of a curved fibre
    int16_t style;
    int16_t count;

    bool curved() const { return style == TailStyles::CurvedLeft || style == TailStyles::CurvedRight; }
    bool drawn() const { return style >= TailStyles::StraightLeft && style <= TailStyles::CurvedRight; }
    // Each end from the first by its number: never summed fibre by fibre.
    float endY(int i) const { return top + spacing * float(i); }
};

// Where the canvas paints a segment from its end pixels alone, a fibre that
// would paint just the pixels of the fibre before it adds nothing: thousands
// of them in a tail from a foreign file lie nearly all on one pixel. Only
// the rows differ from fibre to fibre, and each moves one way as the fibre
// number grows, so a run of fibres that paint alike is found by bisection.
class RepeatedFibres {
public:
    RepeatedFibres(const Surface &canvas, const TailFibres &fibres);
    // The last fibre of the run from fibre i on that paints exactly what
    // fibre i paints: i itself when the next one differs, or when nothing
    // is left out on this canvas.
    int lastOfRun(int i) const;

private:
    bool samePixels(int i, int j) const;

    const Surface &canvas_;
    const TailFibres &fibres_;
    bool active_ = false;
    std::vector<float> across_; // where a curved fibre's segments over the canvas end along x
};
