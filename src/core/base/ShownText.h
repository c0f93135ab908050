#pragma once
// Text from outside the program (a path, a name a file holds) as it is shown
// to the user: characters that would steer the display instead of standing
// in it (control characters, line breaks, the bidirectional controls that
// let "a\u202Egpj.qrw" pose as "awrq.jpg") are written as escapes, "\x1B"
// or "\u202E", so that what is shown is what is there.
#include <QString>

QString shownText(const QString &text);
// The same for a text of several lines, such as a message: its line breaks
// stay line breaks.
QString shownLines(const QString &text);
