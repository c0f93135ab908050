#pragma once
#include <functional>

class QLineEdit;
class QWidget;
class ScrollBar;

// Selects the whole text of a box that has just got the focus, except for
// the empty date and time masks "    /  /  " and "  :  ".
void SELECTALL(QLineEdit *box);
// Centres a dialog over the main window (outer rectangles, in twips), and
// again once the window manager's frame round it is known. The exact place
// is kept in the form's properties "twipsLeft" and "twipsTop".
void CENTERFORM(QWidget *form);
// Fixes a window's client size, given in twips. CENTERFORM then centres by
// these exact twips rather than by the whole pixels they were rounded to.
void setFormTwipsSize(QWidget *form, double width, double height);
// The same centring against any outer rectangle in twips; returns left, top.
void centredPlace(double mainLeft, double mainTop, double mainWidth, double mainHeight, double formWidth,
                  double formHeight, double &left, double &top);

// A numeric text box paired with a scroll bar: Enter (discarded) or leaving
// the box holds the typed number to its bounds and moves the scroll bar.
// The bounds are asked for each time, so they may follow the scroll bar.
class NumericEntry {
public:
    using Bound = std::function<double()>;
    static void attach(QLineEdit *box, ScrollBar *bar, Bound lower, Bound upper, bool selectAllOnFocus);
    // The LostFocus steps, for callers that commit a box themselves.
    static void commit(QLineEdit *box, ScrollBar *bar, double lower, double upper);
};
