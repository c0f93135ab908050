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
#include "platform/FileFailure.h"

// A write-only device for the new contents of a file. Nothing reaches the
// path until commit() succeeds; destroying it uncommitted discards it.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Makes the temporary file and opens the device for writing.
    FileFailure begin();
    // Syncs, closes and renames the temporary file over the path. After the
    // first failed write no later write is attempted and commit reports it.
    FileFailure commit();
    // Removes the temporary file; the path keeps what it held.
    void discard();
    // The first failure so far.
    const FileFailure &failure() const { return failure_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    FileFailure finish();
    FileFailure fail(int error);
    void removeTemporary();

    QByteArray target_;    // the path to replace, links resolved
    QByteArray temporary_; // empty while there is none
    int fd_ = -1;
    bool existed_ = false;
    unsigned mode_ = 0, uid_ = 0, gid_ = 0; // the old file's, kept for the new one
    FileFailure failure_;
};

// Writes the bytes as the file's whole new contents.
FileFailure writeFileAtomically(const QString &path, const QByteArray &bytes);

// Removes the temporary files that writes killed before their end left in
// the folder. Only for a folder no running program writes in.
void removeAbandonedTemporaries(const QString &folder);

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG and is
// reported like any other failure, instead of ending the program. Called
// first thing by each program.
void ignoreFileSizeSignal();

// Stopped by Ctrl+C, SIGTERM or a hang-up, the program first removes the
// temporary files of the writes under way, then ends by that signal. Called
// first thing, before any thread is made, by a program without windows.
void removeTemporariesWhenStopped();
