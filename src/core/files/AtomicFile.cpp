#include "core/files/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "core/files/PrivateFolder.h"

// What every system shares: the temporary files' names, failing, and whole
// writes; the system's own calls are in AtomicFile_posix.cpp.

namespace {
const char kTemporaryStart[] = ".qb";
constexpr int kTemporaryLetters = 6;

bool isTemporaryName(const QString &name)
{
    const int start = int(sizeof kTemporaryStart - 1);
    return name.size() == start + kTemporaryLetters && name.startsWith(QLatin1String(kTemporaryStart))
           && std::all_of(name.begin() + start, name.end(),
                          [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}
} // namespace

// ".qb" and six letters or digits: nine bytes, whatever the file is called.
QByteArray AtomicFile::temporaryName(const QByteArray &prefix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = prefix + kTemporaryStart;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(int error)
{
    // A name in a private folder has no path of its own to look along.
    if (!failure_)
        failure_ = inFolder_ ? failureFromErrno(error, true) : failureAt(QFile::decodeName(target_), error, true);
    removeTemporary();
    return false;
}

void AtomicFile::discard()
{
    removeTemporary();
    QIODevice::close();
}

bool AtomicFile::commit()
{
    const bool done = finish();
    QIODevice::close();
    return done;
}

namespace {
bool writeWhole(AtomicFile &file, const QByteArray &bytes, FileFailure *why)
{
    if (file.begin()) {
        file.write(bytes);
        if (file.commit())
            return true;
    }
    if (why)
        *why = file.failure();
    return false;
}
} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes, FileFailure *why)
{
    AtomicFile file(path);
    return writeWhole(file, bytes, why);
}

bool writeFileAtomically(const PrivateFolder &folder, const QString &name, const QByteArray &bytes, FileFailure *why)
{
    AtomicFile file(folder, name);
    return writeWhole(file, bytes, why);
}

bool removeAbandonedTemporaries(const PrivateFolder &folder)
{
    bool removed = true;
    for (const QString &name : folder.entries())
        if (isTemporaryName(name) && folder.entry(name) == PrivateFolder::Entry::PlainFile)
            removed &= folder.removeFile(name);
    return removed;
}
