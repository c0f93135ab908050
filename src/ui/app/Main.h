#pragma once
#include <QStringList>

// Start-up: prepares the shared state, restores the main window, opens the
// toolbox and colour window minimised and the first design window.
void Main();
// Closes every window and clears the shared state (between tests).
void shutdownProgram();
// What a later start hands the running program: the main window comes to
// the front, then the files open as the start-up's own do.
void takeHandedFiles(const QStringList &files);
