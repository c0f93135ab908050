#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private config folder for the settings file, so tests never touch the
// user's own; XDG_CONFIG_HOME points at it while the object lives. A folder
// given is used instead of a temporary one.
class TempConfig {
public:
    explicit TempConfig(const QString &folder = QString());
    ~TempConfig();
    QString path() const { return folder_; }
    QString iniPath() const { return folder_ + QStringLiteral("/quobrint.ini"); }

private:
    QTemporaryDir dir_;
    QString folder_;
    QByteArray old_;
    bool hadOld_;
};

#include <initializer_list>
#include <cstdint>
#include "design/StepTable.h"

class QAction;

// A step record from its words in file order (KIND, V1..V5, RED, GREEN,
// BLUE, P1, P2); words left out are 0.
STEPREC stepRecord(std::initializer_list<int16_t> words);
// 16-bit little-endian words, as design files store them.
QByteArray leWords(std::initializer_list<int> words);
// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readAll(const QString &path);
// Replaces a file's bytes (a failed open fails the test).
void writeAll(const QString &path, const QByteArray &bytes);
// A menu item of the main window by its caption, as the user chooses it.
QAction *menuItem(const QString &caption);
