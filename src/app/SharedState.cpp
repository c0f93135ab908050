/*
 * Holds the single copy of the tool, board, drag and design-slot state that the windows share.
 * Main() sets the tool defaults, and shutdownProgram() zeroes everything once the main window has
 * been destroyed.
 */
#include "app/SharedState.h"

int16_t TOOLNO = 0;
int16_t DRAWRGB[3] = {0, 0, 0};
float HACKLEANGLE = 0;
int16_t HACKLEPITCH = 0;
int16_t BODYSHAPE = 0;
int16_t TAILSTYLE = 0;
int16_t TAILCOUNT = 0;
float TAILLENGTH = 0;
float TAILUPPER = 0;
float TAILLOWER = 0;

float TWIPSPERPIXEL = 0;
float GRIDUNIT = 0;
int16_t CANVASSIZE[2] = {0, 0};
double SHANKX = 0, SHANKY = 0, BENDY = 0;
int16_t SHANKLEN = 0;

int16_t DRAGX1 = 0, DRAGY1 = 0, DRAGX2 = 0, DRAGY2 = 0;

int16_t SLOTUSED[SLOTCOUNT] = {};
FOOK *DESIGNFORM[SLOTCOUNT] = {};
int16_t CURDESIGN = 0;
StepTable STEPTABLE;

double drawColour()
{
    // The double factors keep the sum out of integer arithmetic: 150, 75, 0 gives 150 + 19200 + 0
    // = 19350.
    return double(DRAWRGB[0]) + 256.0 * DRAWRGB[1] + 65536.0 * DRAWRGB[2];
}

void clearSharedState()
{
    TOOLNO = 0;
    DRAWRGB[0] = DRAWRGB[1] = DRAWRGB[2] = 0;
    HACKLEANGLE = 0;
    HACKLEPITCH = 0;
    BODYSHAPE = 0;
    TAILSTYLE = 0;
    TAILCOUNT = 0;
    TAILLENGTH = TAILUPPER = TAILLOWER = 0;
    TWIPSPERPIXEL = 0;
    GRIDUNIT = 0;
    CANVASSIZE[0] = CANVASSIZE[1] = 0;
    SHANKX = SHANKY = BENDY = 0;
    SHANKLEN = 0;
    DRAGX1 = DRAGY1 = DRAGX2 = DRAGY2 = 0;
    for (int s = 0; s < SLOTCOUNT; ++s) {
        SLOTUSED[s] = 0;
        // Only the pointer is dropped; the form is not deleted here.
        DESIGNFORM[s] = nullptr;
    }
    CURDESIGN = 0;
    STEPTABLE = StepTable();
}
