#pragma once
#include <QString>
// The main window's state and geometry in the settings file.
void LOADWINDOWSIZE();
void SAVEWINDOWSIZE();

// The settings file, by the bare name the program has always given it.
inline const QString kSettingsFile = QStringLiteral("quobrint.ini");
// A whole number of twips as the settings file keeps it: at least seven
// digits, a minus sign before them when negative ("-0000150").
QString sevenDigits(double twips);
