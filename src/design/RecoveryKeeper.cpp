/*
 * Turns change notices into files. schedule() marks a slot due and starts a single-shot timer,
 * which leads through writeDue() to writeNow(), where the due designs are written into a locked
 * folder. Two bit sets carry the state between the calls: due_ holds the slots waiting to be
 * written, kept_ those whose copy matches the design. endRun() removes the folder unless
 * leaveCopies() ran first.
 */
#include "design/RecoveryKeeper.h"

#include <QGuiApplication>
#include <QLabel>
#include <cerrno>
#include <cstdio>

#include "app/SharedState.h"
#include "design/ActiveDesign.h"
#include "design/FOOK.h"
#include "design/RecoveryCopies.h"

RecoveryKeeper::RecoveryKeeper(const QString &root) : root_(root)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    ensureFolder();
}

RecoveryKeeper::~RecoveryKeeper() = default;

bool RecoveryKeeper::ensureFolder()
{
    if (folder_.isHeld())
        return true;
    int error = 0;
    // writeNow() comes here again while no folder is held, so a root that could not be used at
    // first can still be taken later.
    folder_ = makeLockedFolder(root_, &error);
    if (!folder_.isHeld())
        tellFailureOnce(root_, failureFromErrno(error, true).detail());
    return folder_.isHeld();
}

void RecoveryKeeper::tellFailureOnce(const QString &what, const QString &why)
{
    if (told_)
        return;
    told_ = true;
    std::fprintf(stderr, "quobrint: no recovery copy can be kept in %s: %s\n", qPrintable(what), qPrintable(why));
}

void RecoveryKeeper::schedule(int slot)
{
    if (slot < 0 || slot >= SLOTCOUNT)
        return;
    due_.set(std::size_t(slot));
    // The copy on disk is older than the design from here on, so isKept() must say no until the
    // next write.
    kept_.reset(std::size_t(slot));
    // Not restarted by later changes: a steady stream of them is still
    // written once a second.
    if (!timer_.isActive())
        timer_.start(kInterval);
}

void RecoveryKeeper::drop(int slot)
{
    if (slot < 0 || slot >= SLOTCOUNT)
        return;
    due_.reset(std::size_t(slot));
    kept_.reset(std::size_t(slot));
    if (folder_.isHeld())
        removeRecoveryCopy(folder_.path(), slot);
}

void RecoveryKeeper::writeDue()
{
    // A file synced in the middle of a drag would make its outline stutter.
    // A button state that never clears keeps no copy from being written.
    if (due_.any() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        if (!held_.isValid())
            held_.start();
        // held_ runs on across the retries: at one look every 100 ms, about thirty looks fit into
        // the 3000 ms.
        if (!held_.hasExpired(kLongestHold)) {
            timer_.start(kHeldRetry);
            return;
        }
    }
    writeNow();
}

void RecoveryKeeper::writeNow()
{
    timer_.stop();
    held_.invalidate();
    if (due_.none() || !ensureFolder())
        return;
    for (int slot = 0; slot < SLOTCOUNT; ++slot) {
        if (!due_[std::size_t(slot)])
            continue;
        const FOOK *window = DESIGNFORM[std::size_t(slot)];
        if (!window || !window->isChanged()) {
            // No window, or nothing unsaved in it: the slot is no longer waited for, and kept_
            // stays clear.
            due_.reset(std::size_t(slot));
            continue;
        }
        RecoveryCopy copy;
        copy.slot = slot;
        copy.design = windowDesign(*window);
        copy.path = window->lblFILENAME->text();
        if (const FileFailure why = writeRecoveryCopy(folder_.path(), copy)) {
            // Stays due: the next change tries again.
            tellFailureOnce(folder_.path(), why.detail().isEmpty() ? why.reason() : why.detail());
            continue;
        }
        due_.reset(std::size_t(slot));
        kept_.set(std::size_t(slot));
    }
}

void RecoveryKeeper::endRun()
{
    timer_.stop();
    if (leave_) {
        folder_.release();
        return;
    }
    folder_.remove();
}

void RecoveryKeeper::leaveCopies()
{
    writeNow();
    leave_ = true;
}
