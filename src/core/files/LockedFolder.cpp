#include "core/files/LockedFolder.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "core/files/LockFile.h"

// Making, claiming and removing locked folders; how a lock file is held is
// each system's (LockFile.h).

namespace {
const QString kLockName = QStringLiteral("lock");

// The root's short lock around making, claiming and removing folders. A
// holder that does not let it go within two seconds is waited for no longer:
// the work goes on unguarded rather than not at all.
class RootGuard {
public:
    explicit RootGuard(const PrivateFolder &root)
        : lock_(root.isOpen() ? lockfile::open(root, kLockName, true, nullptr) : kNoHandle)
    {
        for (int i = 0; lock_ != kNoHandle && i < 200; ++i) {
            bool held = false;
            if (lockfile::lockNow(lock_, &held) || !held)
                return;
            lockfile::pause();
        }
    }
    ~RootGuard()
    {
        if (lock_ != kNoHandle)
            lockfile::close(lock_);
    }
    RootGuard(const RootGuard &) = delete;
    RootGuard &operator=(const RootGuard &) = delete;

private:
    SystemHandle lock_;
};

QString newFolderName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral("run-%1-").arg(QCoreApplication::applicationPid());
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}
} // namespace

LockedFolder::~LockedFolder() { release(); }

LockedFolder::LockedFolder(LockedFolder &&other) noexcept
    : name_(std::move(other.name_)), folder_(std::move(other.folder_)), lock_(other.lock_)
{
    other.lock_ = kNoHandle;
}

LockedFolder &LockedFolder::operator=(LockedFolder &&other) noexcept
{
    if (this != &other) {
        release();
        name_ = std::move(other.name_);
        folder_ = std::move(other.folder_);
        lock_ = other.lock_;
        other.lock_ = kNoHandle;
    }
    return *this;
}

void LockedFolder::release()
{
    if (lock_ != kNoHandle)
        lockfile::close(lock_);
    lock_ = kNoHandle;
    folder_ = PrivateFolder();
    name_.clear();
}

bool LockedFolder::remove()
{
    if (!isHeld())
        return true;
    bool stays;
    {
        // The root it is in now, wherever that is; until the folder is gone,
        // nobody may take it for one without a lock file. Under the root's
        // lock the folder's own may go first (Windows removes no file held
        // open): nobody claims a folder without the root's lock.
        const PrivateFolder root = folder_.openParent();
        const RootGuard guard(root);
        const QStringList left = folder_.entries();
        stays = !root.isOpen() || (!left.isEmpty() && left != QStringList{kLockName});
        if (!stays) {
            if (lock_ != kNoHandle)
                lockfile::close(lock_);
            lock_ = kNoHandle;
            stays = !folder_.removeFile(kLockName) || !root.removeChild(name_, std::move(folder_));
        }
    }
    release();
    return !stays;
}

LockedFolder makeLockedFolder(const PrivateFolder &root, int *error)
{
    const auto fail = [error](int e) {
        if (error)
            *error = e;
        return LockedFolder();
    };
    if (!root.isOpen())
        return fail(EBADF);
    const RootGuard guard(root);
    QString name;
    PrivateFolder folder;
    for (int attempt = 0; attempt < 100 && !folder.isOpen(); ++attempt) {
        int e = 0;
        name = newFolderName();
        folder = root.makeChild(name, &e);
        if (!folder.isOpen() && e != EEXIST)
            return fail(e);
    }
    if (!folder.isOpen())
        return fail(EEXIST);
    int e = 0;
    const SystemHandle lock = lockfile::open(folder, kLockName, true, &e);
    if (lock == kNoHandle || !lockfile::lockNow(lock)) {
        if (lock != kNoHandle) {
            lockfile::close(lock);
            e = EWOULDBLOCK;
        }
        folder.removeFile(kLockName);
        root.removeChild(name, std::move(folder));
        return fail(e);
    }
    return LockedFolder(name, std::move(folder), lock);
}

std::vector<LockedFolder> claimAbandonedFolders(const PrivateFolder &root, std::vector<FolderRefusal> *passed)
{
    std::vector<LockedFolder> claimed;
    QStringList names;
    for (const QString &name : root.entries())
        if (name.startsWith(QLatin1String("run-")))
            names << name;
    if (names.isEmpty())
        return claimed;
    std::sort(names.begin(), names.end());
    const RootGuard guard(root);
    for (const QString &name : names) {
        FolderRefusal refused;
        PrivateFolder folder = root.openChild(name, &refused);
        if (!folder.isOpen()) {
            if (passed)
                passed->push_back(refused);
            continue;
        }
        int e = 0;
        SystemHandle lock = lockfile::open(folder, kLockName, false, &e);
        if (lock == kNoHandle && e == ENOENT) {
            // A program that died before it locked: under the root's lock no
            // living one is half made. A disk that takes no lock file still
            // gives the folder up.
            lock = lockfile::open(folder, kLockName, true, &e);
            if (lock != kNoHandle && !lockfile::lockNow(lock)) {
                lockfile::close(lock);
                continue;
            }
        } else if (lock == kNoHandle) {
            continue;
        } else if (!lockfile::lockNow(lock)) {
            // Held by a program that runs, or a lock that cannot be told: left alone.
            lockfile::close(lock);
            continue;
        }
        claimed.push_back(LockedFolder(name, std::move(folder), lock));
    }
    return claimed;
}
