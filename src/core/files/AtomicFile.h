#pragma once
// Replacing a file whole or not at all. The new contents go to a temporary
// file with a short name in the same folder (so a name as long as the file
// system allows still leaves room for it), are written with every byte
// checked, synced to the disk and only then renamed over the old file. On any
// failure the temporary file is gone before the caller hears of it, and the
// old file is left as it was, byte for byte.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include "core/files/FileFailure.h"

class PrivateFolder;

// A write-only device for the new contents of a file. Nothing reaches the
// path until commit() succeeds; destroying it uncommitted discards it.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(const QString &path);
    // The file of that name in a folder held open, which must outlive the
    // device. Nothing at the name is followed: anything there but a plain
    // file is refused, and the new file is for this user alone.
    AtomicFile(const PrivateFolder &folder, const QString &name);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Off: the new file is renamed into place unsynced, whole or not at
    // all but not kept through a crash of the system, for a cache that
    // makes its files again when they are lost. On unless turned off.
    void setSynced(bool synced) { synced_ = synced; }

    // Makes the temporary file and opens the device for writing. Returns true
    // on success; failure() says why not.
    bool begin();
    // Syncs, closes and renames the temporary file over the path. After the
    // first failed write no later write is attempted and commit reports it.
    // Returns true on success; failure() says why not.
    bool commit();
    // Removes the temporary file; the path keeps what it held.
    void discard();
    // The first failure so far.
    const FileFailure &failure() const { return failure_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    // ".qb" and six letters or digits after the prefix.
    static QByteArray temporaryName(const QByteArray &prefix);
    // What commit does before the device closes. Returns true on success.
    bool finish();
    // Keeps the first failure, removes the temporary file; false.
    bool fail(int error);
    void removeTemporary();

    QByteArray target_;    // the path to replace, links resolved; or the name in folder_
    QByteArray temporary_; // empty while there is none
    int folder_;           // what target_ and temporary_ are relative to (AT_FDCWD: a path)
    bool inFolder_ = false;
    bool synced_ = true;
    int fd_ = -1;
    bool existed_ = false;
    unsigned mode_ = 0, uid_ = 0, gid_ = 0; // the old file's, kept for the new one
    FileFailure failure_;
};

// Writes the bytes as the file's whole new contents. Returns true on success;
// otherwise why, when given, says why not.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, FileFailure *why = nullptr);
bool writeFileAtomically(const PrivateFolder &folder, const QString &name, const QByteArray &bytes,
                         FileFailure *why = nullptr);

// Removes the temporary files that writes killed before their end left in
// the folder: plain files of their names, nothing else. Only for a folder no
// running program writes in. Returns true on success: none of them is left.
bool removeAbandonedTemporaries(const PrivateFolder &folder);

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG and is
// reported like any other failure, instead of ending the program. Called
// first thing by each program.
void ignoreFileSizeSignal();

// Stopped by Ctrl+C, SIGTERM or a hang-up, the program first removes the
// temporary files of the writes under way, then ends by that signal. Called
// first thing, before any thread is made, by a program without windows.
void removeTemporariesWhenStopped();
