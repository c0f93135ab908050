#pragma once
// The program-wide state through which every window works. Plain variables,
// read and written directly by the event handlers; there is no second copy.
#include <cstdint>
#include "design/StepTable.h"

class FOOK;

// Tool and colour, and the parameters used for the next element drawn.
extern int16_t TOOLNO;        // 0 hackle, 1 body, 2 tail, 3 wing
extern int16_t DRAWRGB[3];    // red, green, blue 0..255
extern float HACKLEANGLE;     // degrees 0..90
extern int16_t HACKLEPITCH;   // pixels 1..30
extern int16_t BODYSHAPE;     // 0..3
extern int16_t TAILSTYLE;     // 0..3
extern int16_t TAILCOUNT;     // 2..25
extern float TAILLENGTH;      // pixels 35..190
extern float TAILUPPER;       // pixels 1..60
extern float TAILLOWER;       // pixels 1..60

// Units and board geometry, set when a board is painted.
extern float TWIPSPERPIXEL;   // fixed 15
extern float GRIDUNIT;        // board width / 30, twips
extern int16_t CANVASSIZE[2]; // board width, height in whole twips
extern double SHANKX, SHANKY, BENDY; // grid units
extern int16_t SHANKLEN;      // grid units

// Drag state; DRAGX2 or DRAGY2 at -1 means no drag is armed.
extern int16_t DRAGX1, DRAGY1, DRAGX2, DRAGY2;

// Design slots.
extern int16_t SLOTUSED[SLOTCOUNT];
extern FOOK *DESIGNFORM[SLOTCOUNT];
extern int16_t CURDESIGN;
extern StepTable STEPTABLE;

// The current drawing colour as a colour value (red + 256 green + 65536 blue).
double drawColour();
// Everything zero-filled again, as before the program's start.
void clearSharedState();
