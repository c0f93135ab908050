#include "core/files/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include "core/files/AtomicFile.h"
#include "core/files/FileReader.h"
#include "core/base/ShownText.h"

namespace {
// The file's lines as they stand, without their end-of-line bytes.
struct Lines {
    QList<QByteArray> lines;
    // A file the program makes has the platform's own line ends.
    QByteArray eol = "\r\n";
    bool exists = false; // the file could be read
    FileFailure refusal; // why what stands there cannot be read whole
    QByteArray raw;      // the file's bytes as read
};

// Once a run for each file, however often it is read.
void tellIgnored(const QString &path, const QString &why)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (told.contains(path))
        return;
    told.insert(path);
    const QString line =
        QStringLiteral("quobrint: the settings file %1 is neither read nor written: %2").arg(shownText(path), why);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// The file's bytes, read whole: a pipe or a device (a link to /dev/zero) is
// refused before any read, and a file larger than any settings file is not
// read into memory. Returns true on success; otherwise why says why not.
bool readWhole(const QString &path, QByteArray &bytes, FileFailure &why)
{
    FileReader file(path);
    if (file.size() <= kLargestProfile)
        bytes = file.read(kLargestProfile + 1);
    if (file.failure()) {
        why = file.failure();
        return false;
    }
    if (file.size() > kLargestProfile || bytes.size() > kLargestProfile) {
        why.fault = FileFault::TooLarge;
        why.writing = false;
        return false;
    }
    return true;
}

Lines readLines(const QString &path)
{
    Lines l;
    FileFailure failure;
    readWhole(path, l.raw, failure);
    if (failure.fault == FileFault::NotFound)
        return l; // the first write makes it
    if (failure) {
        l.raw.clear();
        l.refusal = failure;
        tellIgnored(path, failure.fault == FileFault::TooLarge
                              ? QStringLiteral("larger than %1 bytes").arg(kLargestProfile)
                          : failure.error != 0 ? failure.detail()
                                               : QStringLiteral("not a plain file"));
        return l;
    }
    l.exists = true;
    const QByteArray &all = l.raw;
    if (all.isEmpty())
        return l;
    l.lines = all.split('\n');
    if (all.endsWith('\n'))
        l.lines.removeLast();
    // The file's own line ends, as its first line has them.
    if (l.lines.size() > 1 || all.endsWith('\n'))
        l.eol = l.lines.first().endsWith('\r') ? "\r\n" : "\n";
    for (QByteArray &line : l.lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return l;
}

QString trimmed(const QByteArray &b) { return QString::fromUtf8(b).trimmed(); }

// The section a line opens, if it opens one.
std::optional<QString> sectionOf(const QByteArray &line)
{
    const QString t = trimmed(line);
    if (!t.startsWith('['))
        return std::nullopt;
    const int close = int(t.indexOf(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &t) { return t.startsWith(';'); }

// The key of a key line, if it is one.
std::optional<QString> keyOf(const QByteArray &line)
{
    const QString t = trimmed(line);
    if (t.isEmpty() || isComment(t) || t.startsWith('['))
        return std::nullopt;
    const int eq = int(t.indexOf('='));
    if (eq < 0)
        return std::nullopt;
    return t.left(eq).trimmed();
}

QString valueOf(const QByteArray &line)
{
    const QString t = trimmed(line);
    return t.mid(t.indexOf('=') + 1).trimmed();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first line of the section (the "[...]" line), or -1; end is
// one past its last line.
int findSection(const QList<QByteArray> &lines, const QString &section, int &end)
{
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<QString> s = sectionOf(lines[i]);
        if (!s || !sameName(*s, section))
            continue;
        end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return i;
    }
    return -1;
}

int findKey(const QList<QByteArray> &lines, int begin, int end, const QString &key)
{
    for (int i = begin; i < end; ++i) {
        const std::optional<QString> k = keyOf(lines[i]);
        if (k && sameName(*k, key))
            return i;
    }
    return -1;
}

// Some section of the file, past its first line, follows a blank line.
bool sectionsSetOff(const QList<QByteArray> &lines)
{
    for (int i = 1; i < lines.size(); ++i)
        if (sectionOf(lines[i]) && lines[i - 1].trimmed().isEmpty())
            return true;
    return false;
}

QString cut(const QString &s, int size) { return size <= 1 ? QString() : s.left(size - 1); }
} // namespace

QString profilePath(const QString &file)
{
    if (file.contains('/'))
        return file;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + file;
}

ProfileFile::ProfileFile(const QString &file) : path_(profilePath(file))
{
    Lines l = readLines(path_);
    lines_ = std::move(l.lines);
    eol_ = std::move(l.eol);
    exists_ = l.exists;
    refusal_ = l.refusal;
    raw_ = std::move(l.raw);
}

QString ProfileFile::get(const QString &section, const QString &key, const QString &defaultValue, int size) const
{
    int end = 0;
    const int s = findSection(lines_, section, end);
    if (s < 0)
        return cut(defaultValue, size);
    const int k = findKey(lines_, s + 1, end, key);
    if (k < 0)
        return cut(defaultValue, size);
    return cut(valueOf(lines_[k]), size);
}

void ProfileFile::set(const QString &section, const QString &key, const QString &value)
{
    int end = 0;
    const int s = findSection(lines_, section, end);
    if (s < 0) {
        // A new section goes at the end, set off by a blank line only in a
        // file whose sections are set off so.
        if (sectionsSetOff(lines_) && !lines_.last().trimmed().isEmpty())
            lines_.append(QByteArray());
        lines_.append('[' + section.toUtf8() + ']');
        lines_.append(key.toUtf8() + '=' + value.toUtf8());
        return;
    }
    const int k = findKey(lines_, s + 1, end, key);
    if (k >= 0) {
        // The key keeps the spelling it has in the file.
        lines_[k] = keyOf(lines_[k])->toUtf8() + '=' + value.toUtf8();
        return;
    }
    // After the section's last line that is not blank.
    int at = end;
    while (at > s + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, key.toUtf8() + '=' + value.toUtf8());
}

bool ProfileFile::save(FileFailure *why)
{
    QByteArray bytes;
    for (const QByteArray &line : lines_) {
        bytes += line;
        bytes += eol_;
    }
    // Values written back as they stand leave the file alone: no replacement,
    // no flush to disk (the colour window writes back every key at start).
    if (exists_ && bytes == raw_)
        return true;
    // What could not be read is not replaced by what little is known of it.
    if (refusal_) {
        if (why)
            *why = refusal_;
        return false;
    }

    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!writeFileAtomically(path_, bytes, why))
        return false;
    exists_ = true;
    raw_ = bytes;
    return true;
}

QString getProfileString(const QString &section, const QString &key, const QString &defaultValue, int size,
                         const QString &file)
{
    return ProfileFile(file).get(section, key, defaultValue, size);
}

bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                        FileFailure *why)
{
    ProfileFile profile(file);
    profile.set(section, key, value);
    return profile.save(why);
}
