/*
 * Stores each unsaved design as a pair of files named by its slot: the design itself, and a small
 * JSON file with what the design file cannot carry, such as its original path. Writing, removing
 * and reading all order their steps around the design file, since its presence is what makes a
 * copy exist. Reading skips what it cannot parse, so one damaged copy does not hide the others.
 */
#include "design/RecoveryCopies.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "design/DesignCarrier.h"
#include "platform/AtomicFile.h"
#include "platform/FileReader.h"

namespace {
// A copy is small; anything larger in the folder is no copy of the program's.
constexpr qint64 kLargestCopy = 4 * 1024 * 1024;

QString designFile(const QString &folder, int slot) { return folder + QStringLiteral("/%1.qrw").arg(slot); }
QString windowFile(const QString &folder, int slot) { return folder + QStringLiteral("/%1.json").arg(slot); }

// An unreadable or oversized file gives an empty array, the same as an empty one.
QByteArray readSmallFile(const QString &path)
{
    FileReader reader(path);
    if (reader.failure() || reader.size() > kLargestCopy)
        return QByteArray();
    return reader.read(reader.size());
}
} // namespace

FileFailure writeRecoveryCopy(const QString &folder, const RecoveryCopy &copy)
{
    QJsonObject window;
    window.insert(QStringLiteral("path"), copy.path);
    QByteArray bytes = savedDesignBytes(copy.design);
    if (bytes.isEmpty()) {
        // When the design cannot be encoded, it is tried again without its name, which goes into
        // the window's file as text. The name's bytes are cleared too, as they would be written in
        // its place.
        DesignData unnamed = copy.design;
        unnamed.name.clear();
        unnamed.nameBytes.reset();
        bytes = savedDesignBytes(unnamed);
        window.insert(QStringLiteral("name"), copy.design.name);
    }
    if (bytes.isEmpty())
        return failureFromErrno(EINVAL, true);

    // The window's file first: a design file with no window file beside it
    // would be restored without its path.
    const QString windowPath = windowFile(folder, copy.slot);
    const QByteArray windowBytes = QJsonDocument(window).toJson(QJsonDocument::Compact);
    // The window's file seldom differs between copies of a design, so it is rewritten only when
    // its bytes do.
    if (readSmallFile(windowPath) != windowBytes)
        if (const FileFailure why = writeFileAtomically(windowPath, windowBytes))
            return why;
    return writeFileAtomically(designFile(folder, copy.slot), bytes);
}

bool removeRecoveryCopy(const QString &folder, int slot)
{
    // The design file goes first: what is left is no copy any more.
    bool failed = false;
    for (const QString &path : {designFile(folder, slot), windowFile(folder, slot)})
        if (QFile::exists(path) && !QFile::remove(path))
            failed = true;
    return failed;
}

std::vector<RecoveryCopy> readRecoveryCopies(const QString &folder)
{
    std::vector<RecoveryCopy> copies;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.qrw")}, QDir::Files);
    for (const QString &name : names) {
        bool number = false;
        // "3.qrw" gives slot 3; a name such as "notes.qrw" is no number and is passed over.
        const int slot = name.chopped(4).toInt(&number);
        if (!number || slot < 0)
            continue;
        RecoveryCopy copy;
        copy.slot = slot;
        if (readDesignBytes(readSmallFile(designFile(folder, slot)), copy.design) != DesignFileError::None)
            continue;
        // A missing or broken window file gives an empty object, so the design is still restored,
        // with an empty path.
        const QJsonObject window = QJsonDocument::fromJson(readSmallFile(windowFile(folder, slot))).object();
        copy.path = window.value(QStringLiteral("path")).toString();
        if (window.contains(QStringLiteral("name"))) {
            copy.design.name = window.value(QStringLiteral("name")).toString();
            copy.design.nameBytes.reset();
        }
        copies.push_back(std::move(copy));
    }
    // The folder lists names as text, where "10.qrw" comes before "2.qrw"; this puts slot 2 first.
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.slot < b.slot; });
    return copies;
}
