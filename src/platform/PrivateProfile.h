#pragma once
// The private-profile settings store: a text file of "[section]" lines, each
// followed by "key=value" lines. Section and key names match without regard
// to case. A file given by a bare name lives in the user's config folder.
#include <QString>

// The file a name stands for: a bare name ("quobrint.ini") goes to the
// config folder ($XDG_CONFIG_HOME); a name with a folder is used as it is.
QString profilePath(const QString &file);

// The key's value, at most size - 1 characters; the default, cut to the same
// limit, when the file, the section or the key is missing.
QString getProfileString(const QString &section, const QString &key, const QString &defaultValue,
                         int size, const QString &file);

// Sets the key's value, creating the file, the section and the key as needed
// and leaving every other line as it was. The file is replaced whole, never
// left half written. Returns true when nothing could be written.
bool writeProfileString(const QString &section, const QString &key, const QString &value,
                        const QString &file);
