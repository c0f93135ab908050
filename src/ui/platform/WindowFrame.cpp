/*
 * Finds the frame round a window and places windows by the rectangle that includes it. A lookup
 * tries the real frame, then an estimate on X11, then the last frame recorded for the same window
 * flags. Placing is done by an OuterPlacer, a child of the window that sets the geometry at once,
 * follows the window until it is first exposed, corrects the place if the frame turned out
 * different, and deletes itself.
 */
#include "ui/platform/WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <optional>

#ifdef QUOBRINT_HAVE_XCB
#include "ui/platform/WindowFrame_x11.h"
#endif
#ifdef Q_OS_WIN
#include "ui/platform/WindowFrame_windows.h"
#endif

namespace {

// The last real frame seen round a window of each kind (its window flags):
// the best guess where the window manager gives no estimate.
QHash<quint64, QMargins> &framesSeen()
{
    static QHash<quint64, QMargins> seen;
    return seen;
}
quint64 kindOf(const QWidget *window) { return quint64(window->windowFlags().toInt()); }


// The frame the window really has, once the window system has framed it.
std::optional<QMargins> realFrame(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->handle())
        return std::nullopt;
#ifdef QUOBRINT_HAVE_XCB
    // Where this is available its answer stands, even when it is nothing; the toolkit's margins
    // below are not consulted.
    if (X11Frames::available())
        return X11Frames::extents(window);
#endif
#ifdef Q_OS_WIN
    // The system frames every window it makes, shown or not.
    if (WindowsFrames::available())
        return WindowsFrames::frame(window);
#endif
    if (!window->isVisible())
        return std::nullopt;
    const QMargins m = handle->frameMargins();
    // All-zero margins count as not framed yet, so callers fall back on their own guess.
    return m.isNull() ? std::nullopt : std::optional<QMargins>(m);
}

} // namespace

std::optional<QMargins> currentFrameMargins(QWidget *window)
{
    if (!window || !window->isWindow())
        return std::nullopt;
    std::optional<QMargins> m = realFrame(window);
    // A frame read while the window is hidden is returned but not remembered for its kind.
    if (m && window->isVisible())
        framesSeen().insert(kindOf(window), *m);
    return m;
}

QMargins windowFrameMargins(QWidget *window)
{
    if (!window || !window->isWindow())
        return QMargins();
    if (std::optional<QMargins> m = currentFrameMargins(window))
        return *m;
    // Without a native window no guess is asked for: the placing at its
    // mapping asks again.
    if (!window->windowHandle() || !window->windowHandle()->handle())
        return QMargins();
#ifdef QUOBRINT_HAVE_XCB
    if (X11Frames::available()) {
        // No estimate falls through to the remembered frame.
        if (std::optional<QMargins> m = X11Frames::estimate(window))
            return *m;
    }
#endif
    // A kind not seen before gives zero margins.
    return framesSeen().value(kindOf(window));
}

namespace {

// Filters one object at a time: the widget until its Show event, then its native window until the
// first exposure. A window already created skips the first stage.
class OuterPlacer : public QObject {
public:
    OuterPlacer(QWidget *window, std::function<QPoint(const QMargins &)> outerTopLeft)
        : QObject(window), window_(window), outerTopLeft_(std::move(outerTopLeft))
    {
        // placeByOuterRect() finds an earlier placer by this name.
        setObjectName(QStringLiteral("OuterPlacer"));
        place();
        if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle())
            watchExposure();
        else
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == window_ && e->type() == QEvent::Show && window_->windowHandle()) {
            // Created, not yet mapped: the window manager can estimate the frame now.
            window_->removeEventFilter(this);
            place();
            watchExposure();
        } else if (watched == exposed_ && e->type() == QEvent::Expose && exposed_->isExposed()) {
            // Unhooked before placing, since deleteLater() leaves this object alive for a while
            // and a further expose event must not place the window again.
            exposed_->removeEventFilter(this);
            exposed_ = nullptr;
            // Placed once more only where the estimate was wrong.
            if (windowFrameMargins(window_) != placedWith_)
                place();
            deleteLater();
        }
        return false;
    }

private:
    void place()
    {
        // Kept to be compared with the real frame at exposure. With margins of 4 left and 30 top,
        // an outer corner at (100, 50) puts the client area at (104, 80).
        placedWith_ = windowFrameMargins(window_);
        const QPoint outer = outerTopLeft_(placedWith_);
        // The client area's place: the frame then lies round it exactly.
        window_->setGeometry(QRect(outer + QPoint(placedWith_.left(), placedWith_.top()), window_->size()));
    }

    void watchExposure()
    {
        exposed_ = window_->windowHandle();
        // Already on the screen: the placing just done stands, and there is no first exposure to
        // wait for.
        if (exposed_->isExposed()) {
            exposed_ = nullptr;
            deleteLater();
            return;
        }
        exposed_->installEventFilter(this);
    }

    QWidget *window_;
    QPointer<QWindow> exposed_;
    std::function<QPoint(const QMargins &)> outerTopLeft_;
    QMargins placedWith_;
};

} // namespace


// Without the X11 or Windows helper, `changed` is dropped and never called.
void onFrameChange(QWidget *window, std::function<void()> changed)
{
#if defined(QUOBRINT_HAVE_XCB)
    if (window && QCoreApplication::instance() && X11Frames::available())
        X11Frames::watch(window, std::move(changed));
#elif defined(Q_OS_WIN)
    if (window && QCoreApplication::instance() && WindowsFrames::available())
        WindowsFrames::watch(window, std::move(changed));
#else
    (void)window;
    (void)changed;
#endif
}

void placeByOuterRect(QWidget *window, std::function<QPoint(const QMargins &frame)> outerTopLeft)
{
    if (!window || !window->isWindow())
        return;
    // Deleted at once, not later, so that an earlier placer still waiting for its event cannot
    // move the window after the new one has.
    for (QObject *earlier : window->findChildren<QObject *>(QStringLiteral("OuterPlacer"), Qt::FindDirectChildrenOnly))
        delete earlier;
    new OuterPlacer(window, std::move(outerTopLeft));
}

// Without a parent the window is left where it is.
void centreOverOwner(QWidget *window)
{
    QWidget *owner = window && window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // Runs at each placing, so the owner's place and the window's size are read afresh. An owner
    // of 800 by 600 at (100, 100), frame included, and a window of 300 by 200 give (350, 300).
    placeByOuterRect(window, [window, owner](const QMargins &frame) {
        const QRect over = owner->geometry().marginsAdded(windowFrameMargins(owner));
        const QSize outer = window->size().grownBy(frame);
        return over.topLeft() + QPoint((over.width() - outer.width()) / 2, (over.height() - outer.height()) / 2);
    });
}
