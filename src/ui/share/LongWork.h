#pragma once
// A picture, a print or a sheet that may take long (a design of crafted
// tails) is made off the window thread: the program goes on answering, what
// the user does to its windows meanwhile is held back, and after a second a
// progress window over the main window shows how far the work has come, with
// a button that asks it to stop.
#include <QString>
#include <functional>
#include "core/base/WorkProgress.h"

struct LongWorkResult {
    bool succeeded = false; // what the work returned
    bool stopped = false;   // the user stopped it
};

// Runs the work on a thread of its own and returns when it has ended. The
// work counts what it does to the progress it is given and leaves off when
// that is asked to stop; it returns true on success.
LongWorkResult runLongWork(const QString &text, const std::function<bool(WorkProgress &)> &work);

// How long the work runs before its window shows, in milliseconds.
void setLongWorkPatience(int milliseconds);
