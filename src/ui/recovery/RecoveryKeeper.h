#pragma once
// Keeps a recovery copy of each design that holds unsaved work, in a folder
// of this run's own below the recovery root. A change is written within a
// second and a burst of changes once, by a timer, never while the user's
// gesture runs. A copy that cannot be written, or a recovery folder that
// cannot be used, is told once in the main window (and on standard error)
// and again only after a copy has been written since; the next change tries
// again.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <bitset>
#include "core/steps/StepTable.h"
#include "core/files/LockedFolder.h"
#include "core/files/PrivateFolder.h"

class RecoveryKeeper : public QObject {
public:
    // The recovery root is the private folders below names in the state
    // folder base (made as needed); this run's folder in it is made at once,
    // so that other programs see it taken from the start.
    RecoveryKeeper(const QString &base, const QStringList &below);
    // Lets the folder go as it is, copies and all.
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper &) = delete;
    RecoveryKeeper &operator=(const RecoveryKeeper &) = delete;

    static constexpr int kInterval = 1000;    // milliseconds from a change to its copy
    static constexpr int kHeldRetry = 100;    // milliseconds between looks while a button is held
    static constexpr int kLongestHold = 3000; // a button held longer is waited for no more

    const QString &root() const { return rootPath_; }
    // The root, open while it may be used.
    const PrivateFolder &rootFolder() const { return root_; }
    // This run's folder; empty while it could not be made.
    const QString &folder() const { return folder_.path(); }

    // The slot's design changed: its copy is written when the timer runs out.
    void schedule(int slot);
    // The slot's design holds no unsaved work any more (saved, or closed
    // without saving): its copy goes.
    void drop(int slot);
    // What the timer runs: writes the copies that are due, unless a mouse
    // button is held (a drag on a board), which it waits for up to three
    // seconds.
    void writeDue();
    // Writes the copies that are due, now.
    void writeNow();
    // Whether the slot's copy holds its design as it is now.
    bool isKept(int slot) const { return slot >= 0 && slot < SLOTCOUNT && kept_[std::size_t(slot)]; }

    // The program ends normally: every copy goes with the folder.
    void endRun();
    // The program ends without asking about unsaved work (the desktop
    // session ends): the copies are brought up to date and stay for the
    // next start, which offers them.
    void leaveCopies();

    const QTimer &timer() const { return timer_; }

private:
    // Makes and holds the folder of this program's copies when it holds none.
    // Returns true on success.
    bool ensureFolder();
    void tellFailureOnce(const QString &what, const QString &why);

    QString base_;
    QStringList below_;
    QString rootPath_;
    PrivateFolder root_;
    LockedFolder folder_;
    QTimer timer_;
    QElapsedTimer held_; // since the first look that found a button held
    std::bitset<SLOTCOUNT> due_, kept_;
    bool leave_ = false;
    bool told_ = false; // since a copy was last written
};
