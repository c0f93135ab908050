#include "design/FileCommands.h"
// Placeholder until design files land.
void FILESAVE(const QString &, const QString &, int16_t) {}
bool FILELOAD(const QString &) { return true; }
void OPEN_W_Click() {}
void OVERSAVE_W_Click() {}
void NAMESAVE_W_Click() {}
