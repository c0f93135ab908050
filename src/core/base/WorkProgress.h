#pragma once
// How far a picture, a print or a sheet being made off the window thread has
// come, and whether the user has asked it to stop. The work counts the steps
// it draws and asks whether to go on; the window thread reads the count and
// asks it to stop. Safe to use from both at once.
#include <atomic>

class WorkProgress {
public:
    // The steps the work is to draw, every pass of every board together.
    void addTotal(long steps) { total_ += steps; }
    long total() const { return total_; }
    long done() const { return done_; }

    // Called by the work after drawing so many more steps: false once it
    // has been asked to stop.
    bool carryOn(long steps = 0)
    {
        done_ += steps;
        return !stopped_;
    }
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    std::atomic<long> total_{0}, done_{0};
    std::atomic<bool> stopped_{false};
};
