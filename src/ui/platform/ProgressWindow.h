#pragma once
// A window that shows how far a long piece of work has come, over the window
// it belongs to, with a button that stops the work. While it is up, input to
// the program's other windows waits.
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgressWindow {
public:
    ProgressWindow(QWidget *owner, const QString &text, int total);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // Shows how much is done and lets the window take its clicks; false
    // once its button has been pressed.
    bool update(int done);

    // A progress window closed less than this long ago: a click meant for
    // its button that comes once it has gone must not act on what lay
    // beneath it.
    static bool closedWithin(int milliseconds);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};
