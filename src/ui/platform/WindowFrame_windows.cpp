// The Windows half of WindowFrame.cpp: the frame as the system computes it
// for the window's styles (AdjustWindowRectEx), and its changes as the
// system announces them.
#include "ui/platform/WindowFrame_windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <windows.h>

namespace {
HWND nativeOf(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->handle() ? reinterpret_cast<HWND>(handle->winId()) : nullptr;
}

// A style change (a dialog's frame made thin) or a move to a screen of
// another scale changes the frame; the watchers of that window hear of it
// once the event loop comes round.
class FrameWatch : public QAbstractNativeEventFilter {
public:
    static FrameWatch &instance()
    {
        static FrameWatch *watch = [] {
            auto *w = new FrameWatch;
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }
    void add(QWidget *window, std::function<void()> changed)
    {
        watchers_.insert(window, {QPointer<QWidget>(window), std::move(changed)});
        QObject::connect(window, &QObject::destroyed, [this, window] { watchers_.remove(window); });
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_STYLECHANGED && msg->message != WM_DPICHANGED)
            return false;
        for (auto it = watchers_.begin(); it != watchers_.end(); ++it)
            if (it->window && nativeOf(it->window) == msg->hwnd)
                QTimer::singleShot(0, it->window, it->changed);
        return false;
    }

private:
    struct Watcher {
        QPointer<QWidget> window;
        std::function<void()> changed;
    };
    QHash<QWidget *, Watcher> watchers_;
};
} // namespace

namespace WindowsFrames {

bool available() { return QGuiApplication::platformName() == QLatin1String("windows"); }

std::optional<QMargins> frame(QWidget *window)
{
    const HWND hwnd = nativeOf(window);
    if (!hwnd)
        return std::nullopt;
    RECT r{0, 0, 0, 0};
    const DWORD style = DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectEx(&r, style, FALSE, exStyle))
        return std::nullopt;
    // The system counts device pixels; the widgets count logical ones.
    const qreal ratio = window->devicePixelRatioF() > 0 ? window->devicePixelRatioF() : 1.0;
    const auto px = [ratio](LONG v) { return int(std::lround(double(v) / ratio)); };
    return QMargins(px(-r.left), px(-r.top), px(r.right), px(r.bottom));
}

void watch(QWidget *window, std::function<void()> changed) { FrameWatch::instance().add(window, std::move(changed)); }

} // namespace WindowsFrames
