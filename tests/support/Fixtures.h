#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private config folder for the settings file, so tests never touch the
// user's own; XDG_CONFIG_HOME points at it while the object lives.
class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    QString path() const { return dir_.path(); }
    QString iniPath() const { return dir_.path() + QStringLiteral("/quobrint.ini"); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool hadOld_;
};
