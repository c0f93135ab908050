/*
 * Defines the program-wide variables and the functions that copy, compare, clear and preset them.
 * Snapshot, restore and comparison expand the same list of variables, so a variable added to that
 * list is covered by all three, and clearing is restoring a zero-filled snapshot. The board
 * functions carry the geometry between these variables and a BoardGeometry.
 */
#include "ui/state/SharedState.h"

#include <QString>
#include <QStringList>

int16_t TOOLNO = 0;
std::array<int16_t, 3> DRAWRGB = {};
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
std::array<int16_t, 2> CANVASSIZE = {};
double SHANKX = 0, SHANKY = 0, BENDY = 0;
int16_t SHANKLEN = 0;

int16_t DRAGX1 = 0, DRAGY1 = 0, DRAGX2 = 0, DRAGY2 = 0;

std::array<int16_t, SLOTCOUNT> SLOTUSED = {};
// Snapshots copy and compare these pointers, not the windows behind them.
std::array<FOOK *, SLOTCOUNT> DESIGNFORM = {};
int16_t CURDESIGN = 0;
StepTable STEPTABLE;

bool SharedSnapshot::operator==(const SharedSnapshot &o) const
{
#define QUOBRINT_SAME(name) &&name == o.name
    // Each listed variable adds one "&& name == o.name" after true, so the comparison ends at the
    // first difference.
    return true QUOBRINT_SHARED_VARIABLES(QUOBRINT_SAME);
#undef QUOBRINT_SAME
}

SharedSnapshot takeSnapshot()
{
    SharedSnapshot s;
// The leading :: reaches the global variable, which has the same name as the snapshot's member.
#define QUOBRINT_TAKE(name) s.name = ::name;
    QUOBRINT_SHARED_VARIABLES(QUOBRINT_TAKE)
#undef QUOBRINT_TAKE
    return s;
}

void restoreSnapshot(const SharedSnapshot &s)
{
#define QUOBRINT_PUT(name) ::name = s.name;
    QUOBRINT_SHARED_VARIABLES(QUOBRINT_PUT)
#undef QUOBRINT_PUT
}

QString differingVariables(const SharedSnapshot &a, const SharedSnapshot &b)
{
    QStringList names;
#define QUOBRINT_COMPARE(name) \
    if (!(a.name == b.name))   \
        names << QStringLiteral(#name);
    // Unlike operator==, this goes through the whole list: if TOOLNO and CURDESIGN differ, the
    // result is "TOOLNO CURDESIGN".
    QUOBRINT_SHARED_VARIABLES(QUOBRINT_COMPARE)
#undef QUOBRINT_COMPARE
    return names.join(QLatin1Char(' '));
}

void clearSharedState() { restoreSnapshot(SharedSnapshot()); }

void setStartValues()
{
    // Only the variables named here are set; the board's geometry, the drag words, DESIGNFORM and
    // CURDESIGN keep what they hold.
    HACKLEANGLE = 5;
    HACKLEPITCH = 2;
    TAILUPPER = 30;
    TAILLOWER = 30;
    TAILLENGTH = 100;
    TAILCOUNT = 3;
    TAILSTYLE = TailStyles::StraightLeft;
    DRAWRGB = {150, 75, 0};
    TWIPSPERPIXEL = 15;
    TOOLNO = Tools::Hackle;
    BODYSHAPE = BodyShapes::Oval;
    // Ten slots of row 0 only: every step count is 0.
    STEPTABLE.reset();
    SLOTUSED.fill(0);
}

// The start colour 150, 75, 0 gives 150 + 256 * 75 = 19350.
double drawColour() { return rgbColour(DRAWRGB[0], DRAWRGB[1], DRAWRGB[2]); }

BoardGeometry currentBoard()
{
    return BoardGeometry{TWIPSPERPIXEL, GRIDUNIT, CANVASSIZE[0], CANVASSIZE[1], SHANKX, SHANKY, BENDY, SHANKLEN};
}

void setCurrentBoard(const BoardGeometry &g)
{
    // g's twips per pixel is not taken over, though currentBoard() reports it.
    GRIDUNIT = g.gridUnit;
    CANVASSIZE = {g.canvasWidth, g.canvasHeight};
    SHANKX = g.shankX;
    SHANKY = g.shankY;
    BENDY = g.bendY;
    SHANKLEN = g.shankLen;
}

void setDragRect(const DragRect &r)
{
    DRAGX1 = r.x1;
    DRAGY1 = r.y1;
    DRAGX2 = r.x2;
    DRAGY2 = r.y2;
}
