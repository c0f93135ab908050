/*
 * Turns a close of the content window into a minimise, through one event filter on both windows: a
 * Close of the main window sets mainClosing_, which lets the content's own Close through.
 */
#include "ui/platform/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {
class MinimiseOnClose : public QObject {
public:
    MinimiseOnClose(QWidget *content, QWidget *mainWindow) : QObject(content), content_(content), main_(mainWindow)
    {
        content->installEventFilter(this);
        if (mainWindow)
            mainWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        if (watched == main_) {
            // The main window's own close is the one time the window may
            // close; the mark goes once control is back in the event loop.
            mainClosing_ = true;
            // With this as context, the timer is dropped if the content, which owns the filter, is
            // destroyed first.
            QTimer::singleShot(0, this, [this] { mainClosing_ = false; });
            return false;
        }
        if (watched != content_ || mainClosing_)
            return false;
        event->ignore();
        // In an MDI area the frame is the QMdiSubWindow around the content, so that is what gets
        // minimised.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(content_->parentWidget()))
            sub->showMinimized();
        else
            content_->showMinimized();
        return true;
    }

private:
    QWidget *content_;
    QPointer<QWidget> main_;
    bool mainClosing_ = false;
};
} // namespace

void minimiseInsteadOfClosing(QWidget *content, QWidget *mainWindow) { new MinimiseOnClose(content, mainWindow); }
