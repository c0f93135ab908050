#pragma once
// A redraw of a design that runs longer than a second (a foreign file's tens
// of thousands of steps) shows how far it has come in a progress window over
// the main window, whose button stops it.
#include <QElapsedTimer>
#include <memory>

class ProgressWindow;

class RedrawProgress {
public:
    explicit RedrawProgress(int steps);
    ~RedrawProgress();
    // Called between stretches of drawing: false once the user has stopped it.
    bool carryOn(int done);

private:
    QElapsedTimer clock_;
    std::unique_ptr<ProgressWindow> window_;
    int steps_;
};

// Whether a redraw was stopped since the flag was last cleared: an open whose
// drawing was stopped opens nothing.
bool redrawStopped();
void clearRedrawStopped();
// How long a redraw runs before its window shows, in milliseconds.
void setRedrawPatience(int milliseconds);
