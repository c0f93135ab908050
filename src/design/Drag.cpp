#include "design/Drag.h"
// Placeholder until the drag lands.
void boardMouseDown(DesignCanvas, int, int, double, double) {}
void boardMouseMove(DesignCanvas, int, int, double, double) {}
void boardMouseUp(DesignCanvas, int, int, double, double) {}
