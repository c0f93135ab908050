#pragma once
#include <QString>
// A file the program ships beside itself: in a build tree it stands next to
// the program; installed, the program is in bin/ and the file under
// share/quobrint/. Returns where the file is found, or the place next to the
// program when it is in neither.
QString programDataFile(const QString &programFolder, const QString &name);
// The same for the running program.
QString programDataFile(const QString &name);
// A folder the program ships, found the same way: beside the program, or
// under share/quobrint/ of an installed tree.
QString programDataFolder(const QString &programFolder, const QString &name);
QString programDataFolder(const QString &name);
// Whether the program stands in an installed tree: its help file is found
// under share/quobrint/ and not beside it.
bool installedProgram(const QString &programFolder);
