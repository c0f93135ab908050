#pragma once
// The program's command line: quobrint [FILE...], --help and --version.
#include <QStringList>

class QCommandLineParser;

// Answers --help and --version on standard output before any window system
// is touched, so both work without a display. Returns true when it answered;
// the program then ends with exitCode.
bool answerInformationRequest(int argc, char **argv, int &exitCode);

// The design files named on the running application's command line (the
// toolkit's own options already taken out), in the order given, each made
// absolute against the folder the program was started in (the start-up then
// moves to the program's own). Returns true on success; false, with the
// reason on standard error, for an option the program does not know.
bool designFilesFromCommandLine(const QStringList &arguments, QStringList &files);
