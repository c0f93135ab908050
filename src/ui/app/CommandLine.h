#pragma once
// The program's command line: quobrint [FILE...], --help and --version.
#include <QStringList>

// Reads the command line before any window system is opened, so that it
// works without a display: --help and --version are answered on standard
// output (exit code 0), an option the program does not know is told with
// the usage on standard error (exit code 2), in the user's language. Returns
// true when the program is to start, with the design files named.
bool readCommandLine(int argc, char **argv, QStringList &files, int &exitCode);

// The design files named on the command line, in the order given, each made
// absolute against the folder the program was started in (the start-up then
// moves to the program's own). The toolkit's own options (-platform NAME,
// -style NAME...) and their values are none of them. Returns true on
// success; false, with the reason in error, for an option the program does
// not know.
bool designFilesFromCommandLine(const QStringList &arguments, QStringList &files, QString *error = nullptr);
