#pragma once
// The private-profile settings store: a text file of "[section]" lines, each
// followed by "key=value" lines. Section and key names match without regard
// to case. A file given by a bare name lives in the user's config folder.
// A file the program makes has CR LF line ends and no blank lines; what it
// adds to one that was there follows that file's line ends, and sets a new
// section off by a blank line where the file's own sections are set off so.
#include <QByteArray>
#include <QList>
#include <QString>
#include "core/files/FileFailure.h"

// A settings file larger than this is no settings file: it is neither read
// nor written, and the reads give their defaults.
constexpr qint64 kLargestProfile = qint64(1) << 20;

// The file a name stands for: a bare name ("quobrint.ini") goes to the
// config folder ($XDG_CONFIG_HOME); a name with a folder is used as it is.
QString profilePath(const QString &file);

// The key's value, at most size - 1 characters; the default, cut to the same
// limit, when the file, the section or the key is missing.
QString getProfileString(const QString &section, const QString &key, const QString &defaultValue, int size,
                         const QString &file);

// Sets the key's value, creating the file, the section and the key as needed
// and leaving every other line as it was. A file that is there but cannot be
// read whole (a pipe or device, one over the size limit, one without read
// permission) is left alone: reads give defaults, writes write nothing, and
// one line on stderr tells of it once a run. The file is replaced whole, never
// left half written; a file that would come out byte for byte the same is not
// touched. Returns true on success; otherwise nothing was written, and why,
// when it is given, says why not.
bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                        FileFailure *why = nullptr);

// One file read once for many reads and writes in a row (the colour window's
// 24 keys at start) and written once. get and set behave as the two functions
// above; save does what writeProfileString does with the file's new lines, so
// another program's write between the reading and save is overwritten, as it
// would be by writeProfileString.
class ProfileFile {
public:
    explicit ProfileFile(const QString &file);
    QString get(const QString &section, const QString &key, const QString &defaultValue, int size) const;
    void set(const QString &section, const QString &key, const QString &value);
    // Returns true on success; otherwise nothing was written, and why says why not.
    bool save(FileFailure *why = nullptr);

private:
    QString path_;
    QList<QByteArray> lines_;
    QByteArray eol_;
    bool exists_ = false; // the file could be read
    FileFailure refusal_; // why what stands there is left alone
    QByteArray raw_;      // its bytes as they stand on disk
};
