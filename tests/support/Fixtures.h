#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A private config folder for the settings file, so tests never touch the
// user's own; XDG_CONFIG_HOME points at it while the object lives, and
// XDG_STATE_HOME (the recovery copies) at a temporary folder of its own. A
// folder given is used for the settings instead of a temporary one. On
// Windows APPDATA and LOCALAPPDATA do the same: the settings are then in the
// folder's "Quobrint", as the program keeps them there.
class TempConfig {
public:
    explicit TempConfig(const QString &folder = QString());
    ~TempConfig();
    // The folder the settings file is in.
    QString path() const { return folder_; }
    QString iniPath() const { return folder_ + QStringLiteral("/quobrint.ini"); }
    QString statePath() const { return state_.path(); }

private:
    struct Saved {
        const char *name;
        bool had;
        QByteArray value;
    };
    void put(const char *name, const QString &value);

    QTemporaryDir dir_, state_;
    QString folder_;
    std::vector<Saved> saved_;
};

// The variable that names the folder of the recovery copies' state folder:
// LOCALAPPDATA on Windows, XDG_STATE_HOME elsewhere.
const char *stateHomeVariable();

#include "support/Steps.h"

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readAll(const QString &path);
// Replaces a file's bytes (a failed open fails the test).
void writeAll(const QString &path, const QByteArray &bytes);
// A design file as the program writes it, its folder made as needed; the
// path, or an empty text when the design cannot be written.
QString writeDesignFile(const QString &path, const QString &name, const std::vector<STEPREC> &steps,
                        int background = 0);
// What the program writes to its standard error while the object lives: the
// stream goes to a file of its own, and back when the object goes.
class CapturedStderr {
public:
    CapturedStderr();
    ~CapturedStderr();
    CapturedStderr(const CapturedStderr &) = delete;
    CapturedStderr &operator=(const CapturedStderr &) = delete;
    // Everything written so far.
    QByteArray text() const;

private:
    QTemporaryDir dir_;
    int saved_ = -1;
};
