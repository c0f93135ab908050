/*
 * Undoes a minimise of a modal window or of the top-level window that owns it. One object filters
 * the events of both, and a change to minimised seen on either, while the modal window is visible,
 * queues restore(), which brings both back. It is a child of the modal window, so filter and
 * queued call end with it.
 */
#include "ui/platform/NoMinimise.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
class NoMinimise : public QObject {
public:
    explicit NoMinimise(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        if (QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
            owner_ = owner;
            owner->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::WindowStateChange && static_cast<QWidget *>(watched)->isMinimized() &&
            window_->isVisible()) {
            // After the window system has finished the change it reports.
            QTimer::singleShot(0, this, &NoMinimise::restore);
        }
        // The event is only observed and still reaches its window.
        return false;
    }

private:
    void restore()
    {
        // The owner first, so that the window stays above it.
        for (QWidget *w : {static_cast<QWidget *>(owner_), window_})
            if (w && w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        if (window_->isVisible()) {
            window_->raise();
            window_->activateWindow();
        }
    }

    // A plain pointer is enough here, since this object is the window's child; the owner can go
    // first.
    QWidget *window_;
    QPointer<QWidget> owner_;
};
} // namespace

void keepFromMinimising(QWidget *window)
{
    if (window)
        new NoMinimise(window);
}
