#pragma once
// The print dialog: the system's own, over its owner, offering every page
// and printing to a file.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// Returns true when the user chose to print: the printer is then set to
// what was chosen. With nothing to print to, says so and returns false.
bool askPrinter(QPrinter &printer, const QString &title, QWidget *owner);

// Windows' print dialog runs a message loop of its own that nothing in the
// program can answer: tests put their own answer in its place here.
using PrintDialogHook = std::function<bool(QPrinter &printer, const QString &title, QWidget *owner)>;
void setPrintDialogHook(PrintDialogHook hook);
