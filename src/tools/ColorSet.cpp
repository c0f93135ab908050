#include "tools/ColorSet.h"
// Placeholder until the colour window lands.
void loadColorSet() {}
QWidget *colorSetWindow() { return nullptr; }
