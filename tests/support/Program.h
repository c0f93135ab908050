#pragma once
// The program started as its start-up starts it, for tests that drive its
// windows: a private settings folder, message boxes and beeps taken by the
// test instead of being shown, a file dialog with no last file, as in a
// fresh run, and a stand-in where the print dialog is the system's. It ends
// when the object goes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class FOOK;
class MAINFORM;
class QMdiSubWindow;
class TempConfig;

class RunningProgram {
public:
    // Runs Main(), with the settings file in the folder given or in a
    // temporary one; the file holds these bytes first, when given.
    explicit RunningProgram(const QByteArray &settings = QByteArray(), const QString &configFolder = QString());
    // Closes every window and clears the shared state.
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Ends this run and starts the next, with the settings file it left.
    void restart();
    QString settingsPath() const;
    // The XDG state folder of the runs (their recovery copies).
    QString statePath() const;
    // Closes the main window from the program's event loop, as the user
    // does: 0 when the closing ended the loop, 99 when the window stayed.
    int closeMainWindow();
    // Runs the program's event loop, doing act from it first: 0 when the
    // program ended within the patience (milliseconds), 99 when it did not.
    int runUntilEnd(const std::function<void()> &act, int patience = 5000);

    MAINFORM *form() const;
    // Design windows that are open (loaded and not closed), by slot order.
    QList<FOOK *> openDesigns() const;
    // The child window shown as the current one, or null.
    QMdiSubWindow *currentChild() const;

    // What reached the user, in order: "beep", "message|text|style|title" or
    // "question|text|button/button/button|style|title".
    QStringList said;
    // The buttons the questions are answered with, by caption, in order; a
    // question with none left is answered with its last button (Cancel).
    QStringList answers;
    // The message boxes alone, and the beeps counted.
    struct Message {
        QString text;
        int style;
        QString title;
    };
    std::vector<Message> messages;
    int beeps = 0;

private:
    void start();
    std::unique_ptr<TempConfig> config_;
};
