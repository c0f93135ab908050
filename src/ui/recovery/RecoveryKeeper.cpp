#include "ui/recovery/RecoveryKeeper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <cstdio>

#include "ui/state/SharedState.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/FOOK.h"
#include "ui/recovery/RecoveryCopies.h"
#include "ui/platform/MessageBox.h"
#include "core/base/ShownText.h"

RecoveryKeeper::RecoveryKeeper(const QString &base, const QStringList &below)
    : base_(base), below_(below), rootPath_(base + QLatin1Char('/') + below.join(QLatin1Char('/')))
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
    if (!root_.isOpen()) {
        FolderRefusal refused;
        root_ = openPrivateFolders(base_, below_, &refused);
        if (!root_.isOpen()) {
            tellFailureOnce(refused.folder, refused.reason);
            return false;
        }
    }
    int error = 0;
    folder_ = makeLockedFolder(root_, &error);
    if (!folder_.isHeld())
        tellFailureOnce(rootPath_, failureFromErrno(error, true).lines());
    return folder_.isHeld();
}

void RecoveryKeeper::tellFailureOnce(const QString &what, const QString &why)
{
    if (told_)
        return;
    told_ = true;
    // The folder's path comes from outside; the reason is the program's own words.
    const QString where = shownText(what), reason = why;
    std::fprintf(stderr, "quobrint: no recovery copy can be kept in %s: %s\n", qPrintable(where),
                 qPrintable(QString(reason).replace(QLatin1Char('\n'), QLatin1String(": "))));
    // Told from the event loop, never from inside a write: the box's own
    // loop runs the timer that writes.
    QTimer::singleShot(0, this, [this, where, reason] {
        if (leave_)
            return; // the session ends: nobody is there to read it
        MsgBox(QStringLiteral("復元用のｺﾋﾟｰを保存できません。ﾌﾟﾛｸﾞﾗﾑが異常終了すると、"
                              "保存していない変更は失われます。\n\n%1\n%2")
                   .arg(where, reason),
               MsgStyle::Exclamation);
    });
}

void RecoveryKeeper::schedule(int slot)
{
    if (slot < 0 || slot >= SLOTCOUNT)
        return;
    due_.set(std::size_t(slot));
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
        removeRecoveryCopy(folder_.folder(), slot);
}

void RecoveryKeeper::writeDue()
{
    // A file synced in the middle of a drag would make its outline stutter.
    // A button state that never clears keeps no copy from being written.
    if (due_.any() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        if (!held_.isValid())
            held_.start();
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
    bool failed = false, written = false;
    for (int slot = 0; slot < SLOTCOUNT; ++slot) {
        if (!due_[std::size_t(slot)])
            continue;
        const FOOK *window = DESIGNFORM[std::size_t(slot)];
        if (!window || !window->isChanged()) {
            due_.reset(std::size_t(slot));
            continue;
        }
        RecoveryCopy copy;
        copy.slot = slot;
        copy.design = windowDesign(*window);
        copy.path = window->lblFILENAME->text();
        FileFailure why;
        if (!writeRecoveryCopy(folder_.folder(), copy, &why)) {
            // Stays due: the next change tries again.
            tellFailureOnce(folder_.path(), why.lines());
            failed = true;
            continue;
        }
        due_.reset(std::size_t(slot));
        kept_.set(std::size_t(slot));
        written = true;
    }
    // Copies are kept again: the next failure is news.
    if (written && !failed)
        told_ = false;
}

void RecoveryKeeper::endRun()
{
    timer_.stop();
    if (leave_) {
        folder_.release();
        return;
    }
    removeRecoveryFiles(folder_.folder());
    folder_.remove();
}

void RecoveryKeeper::leaveCopies()
{
    writeNow();
    leave_ = true;
}
