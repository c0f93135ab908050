#pragma once
// The program started as its start-up starts it, for tests that drive its
// windows: a private settings folder, and message boxes and beeps taken by
// the test instead of being shown.
#include <QString>
#include <QStringList>
#include <memory>

class FOOK;
class MAINFORM;
class QMdiSubWindow;
class TempConfig;

class RunningProgram {
public:
    // Runs Main(), with the settings file in the folder given or in a
    // temporary one.
    explicit RunningProgram(const QString &configFolder = QString());
    ~RunningProgram(); // closes every window and clears the shared state

    MAINFORM *form() const;
    // Design windows that are open (loaded and not closed), by slot order.
    QList<FOOK *> openDesigns() const;
    // The child window shown as the current one, or null.
    QMdiSubWindow *currentChild() const;

    // What reached the user, in order: "beep" or "message|text|style|title".
    QStringList said;

private:
    std::unique_ptr<TempConfig> config_;
};
