#pragma once
// Start-up: prepares the shared state, restores the main window, opens the
// toolbox and colour window minimised and the first design window.
void Main();
// Closes every window and clears the shared state (between tests).
void shutdownProgram();
