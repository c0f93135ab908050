#pragma once
// Folders that each belong to one running program: each holds a file
// "lock" that its program keeps locked (flock) while it runs. The system
// lets a lock go however its program ends, killed too, so a folder whose
// lock can be taken belongs to a program that is gone. Making, claiming and
// removing such folders take a short lock on the root's own "lock" file, so
// that a program being born is never mistaken for one that is gone.
// The root and every folder in it are private folders: an entry that is a
// link, or a folder not this user's alone, is never claimed, entered or removed.
#include <QString>
#include <vector>
#include "core/files/PrivateFolder.h"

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
    bool isHeld() const { return folder_.isOpen(); }
    const QString &path() const { return folder_.path(); }
    // The folder, to work in.
    const PrivateFolder &folder() const { return folder_; }
    // Lets the lock go, leaving the folder for a later start.
    void release();
    // Removes the folder, then lets the lock go, when it holds nothing but
    // its lock file: what the holder put in it is the holder's to remove
    // first, and anything else stays where it is, with the folder. Returns
    // true on success: the folder is gone (or none was held).
    bool remove();

private:
    friend LockedFolder makeLockedFolder(const PrivateFolder &root, int *error);
    friend std::vector<LockedFolder> claimAbandonedFolders(const PrivateFolder &root,
                                                           std::vector<FolderRefusal> *passed);
    LockedFolder(QString name, PrivateFolder folder, int fd)
        : name_(std::move(name)), folder_(std::move(folder)), fd_(fd)
    {
    }

    QString name_; // the folder's name in the root
    PrivateFolder folder_;
    int fd_ = -1; // -1 for a claimed folder that cannot hold a lock file (read-only)
};

// A new folder of this program's in root ("run-<pid>-XXXXXX", mode 0700),
// held while the object lives. Not held when it cannot be made; error then
// gets the system's error number when it is given.
LockedFolder makeLockedFolder(const PrivateFolder &root, int *error = nullptr);
// The folders in root whose program is gone, in name order, held by this
// program from now on. Folders of programs still running are left alone, and
// so is every "run-*" entry that is no private folder: passed gets those
// when it is given.
std::vector<LockedFolder> claimAbandonedFolders(const PrivateFolder &root,
                                                std::vector<FolderRefusal> *passed = nullptr);
