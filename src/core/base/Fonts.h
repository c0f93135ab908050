#pragma once
#include <QFont>
#include <QStringList>

// Maps the Japanese Windows font names the windows are laid out with onto the
// installed equivalents of the same size (IPA Gothic, Liberation Serif).
void installFontSubstitutes();
// A font by its layout name and size in points.
QFont layoutFont(const char *family, double points, bool bold = false);
// The Japanese faces the windows name, and those that stand in for them.
QStringList japaneseFaces();
// Where the system has none of the wanted faces (a Windows without Japanese),
// loads every font of the folder for them: the installer puts IPA Gothic into
// fonts\ beside the program. The families loaded; none when a wanted face is
// there, or the folder holds no font.
QStringList loadFallbackFonts(const QString &folder, const QStringList &wanted = japaneseFaces());
