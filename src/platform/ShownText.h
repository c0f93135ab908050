#pragma once
// Text from outside the program, a file's path above all, as it may be shown
// in a window or written to a terminal. Control characters (a terminal's
// escapes, line breaks) and the marks that turn the direction of text (with
// which "a\u202Egpj.qrw" reads as "awrq.jpg") are written as escapes of
// plain letters: \x1B, \u202E. Everything else stays as it is.
#include <QString>

QString shownText(const QString &text);
// The same for a text of several lines, such as a message: its line breaks
// stay line breaks.
QString shownLines(const QString &text);
