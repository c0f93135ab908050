#pragma once
// Helpers for tests that drive the settings dialogs through their widgets.
#include <QImage>
#include "support/Images.h"
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QWidget;

// The tool parameters, units and board size as the program starts with them.
void setStartupParameters();

// Calls `open` (which shows a dialog modally) and runs `inside` on that
// dialog once its modal loop is up. A dialog that `inside` leaves open is
// closed afterwards, so a failing check cannot hang the test. With `strays`,
// any other modal dialog that comes up while `open` runs is closed as well
// and noted there by title and class. Returns true when `inside` ran.
bool runModal(const std::function<void()> &open, const std::function<void(QDialog *)> &inside,
              QStringList *strays = nullptr);
// The same for dialogs that come up one after another: each step runs on the
// next modal dialog. Returns how many steps ran.
int runModals(const std::function<void()> &open, const std::vector<std::function<void(QDialog *)>> &steps,
              QStringList *strays = nullptr);
// Answers a print dialog as a user printing to a PDF file does: the file
// printer, the file's name, OK. Closes the dialog when it is not laid out so.
void printToFile(QDialog *printDialog, const QString &pdf);
class QPrinter;
// Where the toolkit's print dialog is the system's (Windows'), which runs a
// message loop no test can answer, this one takes its place: modal over the
// owner, titled as asked, with a file to print to and OK, which
// printToFile() answers as it answers the toolkit's.
bool standInPrintDialog(QPrinter &printer, const QString &title, QWidget *owner);

class QFileDialog;
// The toolkit's file dialog answered as the user answers it: the file type
// chosen in its list with the arrow keys (counted from 0), and a name typed
// into its name box and Enter pressed. A path with a folder opens that
// folder first, so that no completion list takes the Enter key. False when
// the dialog is not laid out so.
bool chooseFileType(QFileDialog *dialog, int type);
bool typeFileName(QFileDialog *dialog, const QString &typed);
// The file types the dialog's list shows, as the user reads them.
QStringList shownFileTypes(QFileDialog *dialog);

// Shows a dialog non-modally and waits until it is the active window.
bool showActive(QWidget *dialog);

// Gives the box the focus afresh (as a click or Tab would), types the text
// and presses Enter. Returns false when the focus did not select the text.
bool typeInto(QLineEdit *box, const QString &text);

// True when the outer rectangle has equal margins (to a pixel) on both
// sides of the other, horizontally and vertically.
bool centredOver(const QRect &outer, const QRect &main);
QString describe(const QRect &r);


class ScrollBar;
class QPoint;
// The thumb's middle, in the scroll bar's own pixels, for dragging it.
QPoint thumbCentre(ScrollBar *bar);
