#include "render/Dialogs.h"
// Placeholder until the settings dialogs land.
void showHackleDialog() {}
void showBodyDialog() {}
void showTailDialog() {}
