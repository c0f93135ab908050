#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

// The help viewer: shows a help file in a window owned by the program's main
// window. The file is HTML; its contents page is the anchor "contents". The
// owner's menu keys work in the viewer as in the owner; the keys that close
// a window (Ctrl+W, Ctrl+F4) close the viewer.
constexpr int HELP_QUIT = 2;
constexpr int HELP_CONTENTS = 3;

// HELP_CONTENTS opens the file at its contents page; HELP_QUIT closes the
// viewer. A file that cannot be read is reported in the viewer itself.
// Returns true on success: the file was shown. data is kept for the classic call.
bool WinHelp(QWidget *owner, const QString &file, int command, int data);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *owner);
    // Shows the file at an anchor (empty: its top). Returns true on success;
    // false when it cannot be read.
    bool showFile(const QString &file, const QString &anchor);
    QTextBrowser *browser() const { return browser_; }
    // The viewer owned by a window, or null.
    static HelpViewer *of(QWidget *owner);

private:
    QTextBrowser *browser_;
};
