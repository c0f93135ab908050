#pragma once
// The fly's elements as functions of their inputs: one step's values, the
// board's geometry and a surface. They read and write no program-wide
// variable, so a design can be drawn anywhere, on any thread; the procedures
// the windows call (ui/elements/Renderers.h) adapt them to the shared state.
// Each kind is also one entry of the element table (core/elements/Element.h).
#include <cstdint>
#include "core/surface/Surface.h"

class Element;

// Named values of the words the steps and the tools' parameters hold.
namespace BodyShapes {
enum : int16_t { Oval = 0, FlatRight = 1, FlatLeft = 2, Box = 3 };
}
namespace TailStyles {
enum : int16_t { StraightLeft = 0, CurvedLeft = 1, StraightRight = 2, CurvedRight = 3 };
// Styles 0 and 1 point to the left of the origin; every other one to the right.
inline bool pointsLeft(int16_t style) { return style == StraightLeft || style == CurvedLeft; }
} // namespace TailStyles

// The board as painting it measures it. Positions are twips, the hook's
// places grid units.
struct BoardGeometry {
    float twipsPerPixel = 15; // fixed: pixel quantities of the tools become twips by it
    float gridUnit = 0;
    int16_t canvasWidth = 0, canvasHeight = 0;
    double shankX = 0, shankY = 0, bendY = 0;
    int16_t shankLen = 0;
};

// Two opposite corners in whole twips, as the drag words hold them.
struct DragRect {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct HackleStep {
    DragRect rect;
    float angle = 0;   // degrees
    int16_t pitch = 0; // pixels between fibres
    double colour = 0;
};

struct BodyStep {
    DragRect rect;
    int16_t shape = 0; // BodyShapes
    double colour = 0;
};

struct TailStep {
    float x = 0; // origin
    int16_t y = 0;
    int16_t style = 0; // TailStyles
    int16_t count = 0;
    float length = 0, upper = 0, lower = 0; // pixels
    double colour = 0;
};

// What drawing an element reports: whether it drew (and is listed), and, for
// an element dragged out as a rectangle, the rectangle as its renderer left
// it, which is what a drawn step records.
struct ElementDrawn {
    bool drew = false;
    DragRect rect;
};
// A tail always draws; its origin comes back held to the board.
struct TailDrawn {
    bool drew = true;
    float x = 0;
    int16_t y = 0;
};

ElementDrawn drawHackle(Surface &board, const BoardGeometry &geometry, const HackleStep &step);
ElementDrawn drawBody(Surface &board, const BoardGeometry &geometry, const BodyStep &step);
// The origin is held to the board's canvas size, whatever surface this is.
TailDrawn drawTail(Surface &canvas, const BoardGeometry &geometry, const TailStep &step);

// The three kinds as entries of the element table.
const Element &hackleElement();
const Element &bodyElement();
const Element &tailElement();
