/*
 * Keeps the list of design paths in one section of the settings file, newest in File1. Nothing is
 * cached: each call loads the profile afresh, and the two changing calls edit the list and write
 * it back whole.
 */
#include "ui/design/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

#include "ui/state/Settings.h"
#include "core/files/PrivateProfile.h"

namespace {
const QString kSection = QStringLiteral("RecentFiles");
// Room for the longest path the system allows.
constexpr int kWholePath = 4097;

QString keyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

// The settings file keeps a value on one line, trimmed: a path it could not
// give back as it was is not kept.
bool keepable(const QString &path)
{
    // At most 4096 characters pass, one below the size given to each read.
    return !path.isEmpty() && path == path.trimmed() && !path.contains(QLatin1Char('\n'))
           && !path.contains(QLatin1Char('\r')) && !path.contains(QChar(0)) && path.size() < kWholePath;
}

QString absolute(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QStringList readList(const ProfileFile &profile)
{
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = profile.get(kSection, keyOf(i), QString(), kWholePath);
        // Blank and repeated entries are skipped, so the list may come out shorter than eight.
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    return files;
}

void writeList(ProfileFile &profile, const QStringList &files)
{
    // Every key is set each time: with three files, File4 to File8 get a null string, replacing
    // what a longer list left there.
    for (int i = 0; i < kRecentFileCount; ++i)
        profile.set(kSection, keyOf(i), i < files.size() ? files[i] : QString());
    profile.save();
}
} // namespace

QStringList recentFiles() { return readList(ProfileFile(kSettingsFile)); }

void rememberRecentFile(const QString &path)
{
    const QString file = absolute(path);
    if (!keepable(file))
        return;
    ProfileFile profile(kSettingsFile);
    QStringList files = readList(profile);
    // Removed before it is prepended, so a file opened again moves to the front. A ninth file
    // pushes out the last at the cut below.
    files.removeAll(file);
    files.prepend(file);
    writeList(profile, files.mid(0, kRecentFileCount));
}

void forgetRecentFile(const QString &path)
{
    ProfileFile profile(kSettingsFile);
    QStringList files = readList(profile);
    // Tries the path as given and made absolute; nothing is written when neither was listed.
    if (files.removeAll(path) + files.removeAll(absolute(path)) == 0)
        return;
    writeList(profile, files);
}
