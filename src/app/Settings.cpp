#include "app/Settings.h"
// Placeholder until the settings file lands.
void LOADWINDOWSIZE() {}
void SAVEWINDOWSIZE() {}
