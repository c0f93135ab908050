#include "render/Renderers.h"
// Placeholder until the renderers land.
void POLARLINE(Surface &, float, float, int16_t, float, double) {}
void CURVELINE(Surface &, float, float, float, float, int16_t, double) {}
bool DRAWHACKLE(DesignCanvas) { return true; }
bool DRAWBODY(DesignCanvas) { return true; }
bool DRAWTAIL(Surface &, StepList *, int16_t &, float &, const double &) { return false; }
