#pragma once
// The program-wide state through which every window works: plain variables,
// read and written directly by the event handlers. Beside them, the one
// inventory of them (start values, snapshot, clearing) and what adapts them
// to the board's geometry and the drag words; each element's tool reads its
// own settings from them (ui/elements/ElementTool.h).
#include <array>
#include <cstdint>
#include <type_traits>
#include <QString>
#include "core/steps/StepTable.h"
#include "core/elements/Elements.h"

class FOOK;

namespace Tools {
enum : int16_t { Hackle = 0, Body = 1, Tail = 2, Wing = 3 };
}

// Tool and colour, and the parameters used for the next element drawn.
extern int16_t TOOLNO;                 // Tools
extern std::array<int16_t, 3> DRAWRGB; // red, green, blue 0..255
extern float HACKLEANGLE;              // degrees 0..90
extern int16_t HACKLEPITCH;            // pixels 1..30
extern int16_t BODYSHAPE;              // BodyShapes
extern int16_t TAILSTYLE;              // TailStyles
extern int16_t TAILCOUNT;              // 2..25
extern float TAILLENGTH;               // pixels 35..190
extern float TAILUPPER;                // pixels 1..60
extern float TAILLOWER;                // pixels 1..60

// Units and board geometry, set when a board is painted.
extern float TWIPSPERPIXEL;               // fixed 15
extern float GRIDUNIT;                    // board width / 30, twips
extern std::array<int16_t, 2> CANVASSIZE; // board width, height in whole twips
extern double SHANKX, SHANKY, BENDY;      // grid units
extern int16_t SHANKLEN;                  // grid units

// Drag state; DRAGX2 or DRAGY2 at -1 means no drag is armed.
extern int16_t DRAGX1, DRAGY1, DRAGX2, DRAGY2;

// Design slots.
extern std::array<int16_t, SLOTCOUNT> SLOTUSED;
extern std::array<FOOK *, SLOTCOUNT> DESIGNFORM;
extern int16_t CURDESIGN;
extern StepTable STEPTABLE;

// Every program-wide variable, once: the snapshot, its comparison and the
// clearing below are all made from this list.
#define QUOBRINT_SHARED_VARIABLES(X)                                                                             \
    X(TOOLNO)                                                                                                    \
    X(DRAWRGB)                                                                                                   \
    X(HACKLEANGLE) X(HACKLEPITCH) X(BODYSHAPE) X(TAILSTYLE) X(TAILCOUNT) X(TAILLENGTH) X(TAILUPPER) X(TAILLOWER) \
        X(TWIPSPERPIXEL) X(GRIDUNIT) X(CANVASSIZE) X(SHANKX) X(SHANKY) X(BENDY) X(SHANKLEN) X(DRAGX1) X(DRAGY1)  \
            X(DRAGX2) X(DRAGY2) X(SLOTUSED) X(DESIGNFORM) X(CURDESIGN) X(STEPTABLE)

// The values of every program-wide variable at one moment, by their names.
// Made zero-filled, as the state is before the program starts.
struct SharedSnapshot {
#define QUOBRINT_SNAPSHOT_MEMBER(name) std::remove_reference_t<decltype(::name)> name{};
    QUOBRINT_SHARED_VARIABLES(QUOBRINT_SNAPSHOT_MEMBER)
#undef QUOBRINT_SNAPSHOT_MEMBER
    bool operator==(const SharedSnapshot &other) const;
    bool operator!=(const SharedSnapshot &other) const { return !(*this == other); }
};
SharedSnapshot takeSnapshot();
void restoreSnapshot(const SharedSnapshot &snapshot);
// The names of the variables whose values differ, for telling what changed.
QString differingVariables(const SharedSnapshot &a, const SharedSnapshot &b);
// Everything zero-filled again, as before the program's start.
void clearSharedState();
// The tools' defaults, the unit, and ten empty free slots: the values start-up gives.
void setStartValues();

// The current drawing colour as a colour value (red + 256 green + 65536 blue).
double drawColour();

// The board's geometry as the shared state holds it, and setting it from a
// painted board's measurements (the unit stays the fixed one).
BoardGeometry currentBoard();
void setCurrentBoard(const BoardGeometry &geometry);

// The rectangle the hackle's and the body's procedures leave in the drag words.
void setDragRect(const DragRect &rect);
