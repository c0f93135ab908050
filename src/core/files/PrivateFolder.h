#pragma once
// Folders for this user alone, worked in through a descriptor held open, so
// that nothing renamed or linked after the opening leads anywhere else. A
// private folder is a real folder (never a link), owned by this user, that
// nobody else may read, write or enter; anything else is refused with the
// reason. Inside one, a name is taken as it stands: a link is never
// followed, and only plain files are removed, one name at a time.
#include <QString>
#include <QStringList>
#include <vector>
#include "core/files/SystemHandle.h"

// A folder that was not used, and why: for a message that names it.
struct FolderRefusal {
    QString folder; // its path
    QString reason; // in Japanese

    explicit operator bool() const { return !reason.isEmpty(); }
};

class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(PrivateFolder &&other) noexcept;
    PrivateFolder &operator=(PrivateFolder &&other) noexcept;
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool isOpen() const { return handle_ != kNoHandle; }
    // What the folder is held open as; kNoHandle when not open.
    SystemHandle handle() const { return handle_; }
    const QString &path() const { return path_; }
    QString pathOf(const QString &name) const { return path_ + QLatin1Char('/') + name; }

    // The private folder of that name in this one; not open when it is
    // missing, a link or anything else, with the reason in why.
    PrivateFolder openChild(const QString &name, FolderRefusal *why = nullptr) const;
    // The folder this one is in now, when it is a private folder too.
    PrivateFolder openParent(FolderRefusal *why = nullptr) const;
    // A new private folder of that name in this one (mode 0700, whatever the
    // umask). Not open when it cannot be made; error gets the system's error
    // number (EEXIST: the name is taken).
    PrivateFolder makeChild(const QString &name, int *error = nullptr) const;

    enum class Entry { Missing, PlainFile, Folder, Other };
    // What stands at the name, links not followed (a link is Other).
    Entry entry(const QString &name) const;
    // Every name in the folder, but "." and "..".
    QStringList entries() const;
    // Removes the name when it is a plain file. Returns true on success:
    // nothing stands there now. Something else, or a file that could not be
    // removed, stays.
    bool removeFile(const QString &name) const;
    // Removes the child folder when it is empty and still the one child
    // holds, and lets child go. Returns true on success: it is gone.
    bool removeChild(const QString &name, PrivateFolder child) const;

private:
    PrivateFolder(SystemHandle handle, QString path) : handle_(handle), path_(std::move(path)) {}
    // The folder held open, when it is this user's alone.
    static PrivateFolder checked(SystemHandle handle, const QString &path, FolderRefusal *why);
    // The system's removal of a name already found to be a plain file;
    // true when nothing stands there now.
    bool unlinkPlainFile(const QString &name) const;
    friend PrivateFolder openPrivateFolders(const QString &base, const QStringList &names, FolderRefusal *why);

    SystemHandle handle_ = kNoHandle;
    QString path_;
    // Windows: the folders it was opened in, held as long as it is, since
    // Windows works in a folder by its path (none on POSIX).
    std::vector<SystemHandle> above_;
};

// The folder base (made as needed; the user's own arrangement, links and
// all) and below it the private folders names gives, each made when missing:
// the last one is given. Not open when one of them is refused; why then names
// that one and says why.
PrivateFolder openPrivateFolders(const QString &base, const QStringList &names, FolderRefusal *why = nullptr);
// The same below a folder held open (openPrivateFolders' own part on every
// system): each of names opened, or made private when missing.
PrivateFolder openOrMakeChildren(PrivateFolder at, const QStringList &names, FolderRefusal *why);

// Tests that cannot give a folder to another user (not run as root) make
// this user's own folders count as another's instead: the user id that
// counts as this user, or -1 for the real one.
void setPrivateFolderOwnerForTests(long uid);
