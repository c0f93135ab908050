#include "tools/Toolbox.h"
// Placeholder until the toolbox window lands.
void loadToolbox() {}
QWidget *toolboxWindow() { return nullptr; }
