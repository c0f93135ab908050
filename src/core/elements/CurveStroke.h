#pragma once
// The segments of a parabolic stroke, numbered along x, as CURVELINE draws
// them; the tail compares its fibres with the same arithmetic.
#include <cstdint>
#include "core/surface/Surface.h"

struct CurveSegment {
    double xa, ya, xb, yb;
};

class CurveStroke {
public:
    CurveStroke(const Surface &canvas, float x1, float y1, float x2, float y2, int16_t step);

    // False when the stroke draws nothing: vertical, a step below 1, or a
    // span that is not finite.
    bool drawable() const { return ok_; }
    // The position along x that the first segment ends at, and the next.
    static float first() { return 1.0f; }
    float next(float f) const { return f + float(s_); }
    bool within(float f) const { return s_ > 0 ? f <= last_ : f >= last_; }
    CurveSegment segment(float f) const { return segment(f, k_); }
    // The same segment of a stroke from the same start to the same end
    // abscissa, with the bend (the stroke's k) another end ordinate gives.
    CurveSegment segment(float f, float bend) const;
    static float bendOf(float x1, float y1, float x2, float y2);
    // Along x the segment lies over the canvas, pen included.
    bool acrossCanvas(const CurveSegment &g) const;
    // The segment could reach the canvas.
    bool touchesCanvas(const CurveSegment &g) const;
    // The segment lies beyond the canvas on a side the stroke only moves
    // further to: so do all that follow it.
    bool beyondCanvas(const CurveSegment &g) const;
    // The same along x alone, which every stroke from the same start to the
    // same end abscissa shares.
    bool beyondAlongX(const CurveSegment &g) const;
    // The segment lies wholly above the canvas (-1), wholly below it (1), or
    // neither (0), pen included.
    int sideOfCanvas(const CurveSegment &g) const;

    // A stroke never draws more segments than this, whatever its span.
    static constexpr long kMaxSegments = 1L << 20;

private:
    float x1_, y1_, k_ = 0, last_ = 0;
    int s_ = 0;
    bool ok_ = false;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};
