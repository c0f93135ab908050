#pragma once
// Folders that each belong to one running program: each holds a file
// "lock" that its program keeps locked (flock) while it runs. The system
// lets a lock go however its program ends, killed too, so a folder whose
// lock can be taken belongs to a program that is gone. Making, claiming and
// removing such folders take a short lock on the root's own "lock" file, so
// that a program being born is never mistaken for one that is gone.
#include <QString>
#include <vector>

class LockedFolder {
public:
    LockedFolder() = default;
    // Lets the lock go; the folder stays.
    ~LockedFolder();
    LockedFolder(LockedFolder &&other) noexcept;
    LockedFolder &operator=(LockedFolder &&other) noexcept;
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    // Whether this program holds the folder.
    bool isHeld() const { return !path_.isEmpty(); }
    const QString &path() const { return path_; }
    // Lets the lock go, leaving the folder for a later start.
    void release();
    // Removes the folder with everything in it, then lets the lock go.
    // Returns true when something could not be removed.
    bool remove();

private:
    friend LockedFolder makeLockedFolder(const QString &root, int *error);
    friend std::vector<LockedFolder> claimAbandonedFolders(const QString &root);
    LockedFolder(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

    QString path_;
    int fd_ = -1; // -1 for a claimed folder that cannot hold a lock file (read-only)
};

// A new folder of this program's below root ("run-<pid>-XXXXXX"; root is
// made as needed), held while the object lives. Not held when it cannot be
// made; error then gets the system's error number when it is given.
LockedFolder makeLockedFolder(const QString &root, int *error = nullptr);
// The folders below root whose program is gone, in name order, held by this
// program from now on. Folders of programs still running are left alone.
std::vector<LockedFolder> claimAbandonedFolders(const QString &root);
