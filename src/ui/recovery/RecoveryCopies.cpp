#include "ui/recovery/RecoveryCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/files/FileReader.h"
#include "core/files/PrivateFolder.h"

namespace {
// A copy is small; anything larger in the folder is no copy of the program's.
constexpr qint64 kLargestCopy = kMaxDesignFileBytes;

QString designFile(int slot) { return QStringLiteral("%1.qrw").arg(slot); }
QString windowFile(int slot) { return QStringLiteral("%1.json").arg(slot); }

// The slot a name of the folder's is the design file of, or -1: only the
// names the program writes ("3.qrw", not "03.qrw" or "+3.qrw").
int slotOf(const QString &name, const QString &ending)
{
    if (!name.endsWith(ending))
        return -1;
    bool number = false;
    const int slot = name.chopped(ending.size()).toInt(&number);
    return number && slot >= 0 && QString::number(slot) + ending == name ? slot : -1;
}

QByteArray readSmallFile(const PrivateFolder &folder, const QString &name)
{
    FileReader reader(folder, name);
    if (reader.failure() || reader.size() > kLargestCopy)
        return QByteArray();
    return reader.read(reader.size());
}

// Every step the design holds, deleted or not: the copy is the program's own.
QByteArray copyBytes(const DesignData &design)
{
    QByteArray bytes;
    if (!writeDesignBytes(design, bytes))
        return QByteArray();
    return bytes;
}

// Whether a design may be saved to the path: an absolute path, text the
// system's file names can hold, to a plain file or to none yet in a folder.
bool isUsableDesignPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0)) || path.endsWith(QLatin1Char('/'))
        || path.endsWith(QLatin1Char('\\')))
        return false;
    // File names are UTF-8 on Linux and UTF-16 on Windows: either holds
    // any text that survives the round trip (no lone surrogate).
    if (QString::fromUtf8(path.toUtf8()) != path)
        return false;
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile();
    if (!nothingAt(path))
        return false;
    return QFileInfo(info.absolutePath()).isDir();
}
} // namespace

bool writeRecoveryCopy(const PrivateFolder &folder, const RecoveryCopy &copy, FileFailure *why)
{
    QJsonObject window;
    window.insert(QStringLiteral("path"), copy.path);
    QByteArray bytes = copyBytes(copy.design);
    if (bytes.isEmpty()) {
        DesignData unnamed = copy.design;
        unnamed.name.clear();
        unnamed.nameBytes.reset();
        bytes = copyBytes(unnamed);
        window.insert(QStringLiteral("name"), copy.design.name);
    }
    if (bytes.isEmpty()) {
        if (why)
            *why = failureFromErrno(EINVAL, true);
        return false;
    }

    // The window's file first: a design file with no window file beside it
    // would be restored without its path.
    const QByteArray windowBytes = QJsonDocument(window).toJson(QJsonDocument::Compact);
    if (readSmallFile(folder, windowFile(copy.slot)) != windowBytes
        && !writeFileAtomically(folder, windowFile(copy.slot), windowBytes, why))
        return false;
    return writeFileAtomically(folder, designFile(copy.slot), bytes, why);
}

bool removeRecoveryCopy(const PrivateFolder &folder, int slot)
{
    // The design file goes first: what is left is no copy any more.
    bool removed = folder.removeFile(designFile(slot));
    removed &= folder.removeFile(windowFile(slot));
    return removed;
}

std::vector<RecoveryCopy> readRecoveryCopies(const PrivateFolder &folder)
{
    std::vector<RecoveryCopy> copies;
    for (const QString &name : folder.entries()) {
        const int slot = slotOf(name, QStringLiteral(".qrw"));
        if (slot < 0)
            continue;
        RecoveryCopy copy;
        copy.slot = slot;
        if (!readDesignBytes(readSmallFile(folder, name), copy.design))
            continue;
        const QJsonObject window = QJsonDocument::fromJson(readSmallFile(folder, windowFile(slot))).object();
        const QString path = window.value(QStringLiteral("path")).toString();
        if (isUsableDesignPath(path))
            copy.path = path;
        else
            copy.unusablePath = path;
        if (window.contains(QStringLiteral("name"))) {
            copy.design.name = window.value(QStringLiteral("name")).toString();
            copy.design.nameBytes.reset();
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.slot < b.slot; });
    return copies;
}

bool removeRecoveryFiles(const PrivateFolder &folder)
{
    bool removed = removeAbandonedTemporaries(folder);
    for (const QString &name : folder.entries())
        if (slotOf(name, QStringLiteral(".qrw")) >= 0 || slotOf(name, QStringLiteral(".json")) >= 0)
            removed &= folder.removeFile(name);
    return removed;
}
