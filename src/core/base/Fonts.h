#pragma once
#include <QFont>

// Maps the Japanese Windows font names the windows are laid out with onto the
// installed equivalents of the same size (IPA Gothic, Liberation Serif).
void installFontSubstitutes();
// A font by its layout name and size in points.
QFont layoutFont(const char *family, double points, bool bold = false);
