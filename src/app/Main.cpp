#include "app/Main.h"
// Placeholder until start-up lands.
void Main() {}
void shutdownProgram() {}
