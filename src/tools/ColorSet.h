#pragma once
class QWidget;
// Creates the colour window as a minimised child window (runs Load, which
// reads the palette).
void loadColorSet();
QWidget *colorSetWindow();
