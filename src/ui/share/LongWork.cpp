#include "ui/share/LongWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <thread>

#include "ui/platform/MainFormAccess.h"
#include "ui/platform/ProgressWindow.h"

namespace {
int g_patience = 1000;
// How often the window thread looks at the work: often enough for the
// window to follow it and for a stop to reach it at once.
constexpr int kLookMs = 50;

// Holds back what the user does to the program's windows while work runs and
// no progress window is up yet to take it: the windows still repaint, but no
// click, key, drop or close reaches them (a close, say, would pull the
// design from under the work).
class InputHold : public QObject {
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            // Refused, not only left unseen: a close event arrives accepted.
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

int windowValue(long v) { return int(std::clamp<long>(v, 0, INT_MAX)); }
} // namespace

void setLongWorkPatience(int milliseconds) { g_patience = milliseconds; }

LongWorkResult runLongWork(const QString &text, const std::function<bool(WorkProgress &)> &work)
{
    WorkProgress progress;
    LongWorkResult result;
    std::atomic<bool> ended{false};
    QEventLoop loop;
    auto hold = std::make_unique<InputHold>();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::thread worker([&] {
        bool succeeded = false;
        try {
            succeeded = work(progress);
        } catch (...) {
            // Out of memory for a picture, say: it is not written.
        }
        result.succeeded = succeeded;
        ended = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ProgressWindow> window;
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (ended)
            return;
        if (!window) {
            QWidget *owner = mainFormWidget();
            if (!owner || clock.elapsed() < g_patience)
                return;
            // The window takes the user's input from here on, and keeps it
            // from the others.
            window = std::make_unique<ProgressWindow>(owner, text, windowValue(progress.total()));
            hold.reset();
        }
        if (!window->update(windowValue(std::min(progress.done(), progress.total()))))
            progress.stop();
    });
    look.start();
    loop.exec();
    look.stop();
    worker.join();
    window.reset();
    hold.reset();
    QApplication::restoreOverrideCursor();
    result.stopped = progress.stopped();
    return result;
}
