#pragma once
// The material names the colour window's swatches carry ("Floss 321"), each
// kept with the colour it names in a section of the settings file of its
// own. A name counts while its swatch shows that colour; a step drawn in a
// named colour takes the name as its material.
#include <QString>

#include "core/files/FileFailure.h"

constexpr int kPaletteSwatches = 24;

// Reads the names from the settings file (the colour window's start).
void loadPaletteNames();
// The colour a swatch shows now.
void setSwatchColour(int index, double colour);
// The swatch's name, empty when it has none for the colour it shows.
QString swatchName(int index);
// Names the swatch's colour (an empty name takes the name away) and writes
// it to the settings file. Returns true on success; otherwise why, when
// given, says why not.
bool nameSwatch(int index, const QString &name, FileFailure *why = nullptr);
// The name of the first swatch showing the colour with a name, or empty.
QString materialOfColour(double colour);
