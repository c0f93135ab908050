#pragma once
class QWidget;
// Creates the toolbox as a minimised child window of the main window (runs Load).
void loadToolbox();
QWidget *toolboxWindow();
