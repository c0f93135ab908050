// The X11 half of WindowFrame.cpp: what the X server and the window manager
// say of a window's frame, asked through xcb.
#include "ui/platform/WindowFrame_x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {
// Null before the application object exists and on a platform other than X11, where Qt has no such
// interface to give. The entry points below take null as having no answer.
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE comes back only when the request itself fails. The caller of xcb owns the reply
// and must free it.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name),
                                                           nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The X server counts device pixels; the widgets count logical ones.
QMargins toLogical(const quint32 *ltrb, qreal ratio)
{
    // At ratio 2 the list 2, 4, 60, 6 becomes left 1, top 30, right 2, bottom 3. Halves round away
    // from zero, so a 3 becomes 2.
    auto px = [ratio](quint32 v) { return int(std::lround(double(v) / ratio)); };
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    return QMargins(px(ltrb[0]), px(ltrb[2]), px(ltrb[1]), px(ltrb[3]));
}

std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, qreal ratio)
{
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    // Reads at most four 32-bit items. Only a full set counts, format 32 and 4 x 4 = 16 bytes; an
    // unset property or a failed request leaves the result empty.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> result;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16)
        result = toLogical(static_cast<const quint32 *>(xcb_get_property_value(reply)), ratio);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

bool windowManagerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t feature)
{
    const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four, so 240 bytes are 60 atoms.
        const int n = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < n && !found; ++i)
            found = atoms[i] == feature;
    }
    std::free(reply);
    return found;
}

// The window manager's estimate of the frame an unmapped window will get.
std::optional<QMargins> askWindowManager(xcb_connection_t *c, xcb_window_t window, qreal ratio)
{
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = rootOf(c, window);
    // Without this check, a window manager that does not know the request would cost the caller
    // the whole wait below.
    if (request == XCB_ATOM_NONE || root == XCB_WINDOW_NONE || !windowManagerSupports(c, root, request))
        return std::nullopt;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The message goes to the root window with the substructure masks, which is how it reaches the
    // window manager; the window it asks about is named in message.window.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The answer is a property the window manager sets in its own time;
    // a busy one gets a moment, a silent one costs no more than that.
    QElapsedTimer waited;
    waited.start();
    // The property is read before the first sleep, so extents that are already set come back at
    // once. Each round asks the server and then sleeps 2 ms, and the calling thread is blocked
    // meanwhile.
    do {
        if (std::optional<QMargins> m = frameExtents(c, window, ratio))
            return m;
        QThread::msleep(2);
    } while (waited.elapsed() < 400);
    return std::nullopt;
}

// Watches the X server's notes of changed properties for _NET_FRAME_EXTENTS
// on the windows it was given.
class FrameWatcher : public QAbstractNativeEventFilter {
public:
    static FrameWatcher &instance()
    {
        // Made once, at the first call. The application object must exist by then, because the
        // filter is installed on it.
        static FrameWatcher *watcher = [] {
            auto *w = new FrameWatcher;
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watcher;
    }

    void watch(QWidget *window, std::function<void()> changed)
    {
        // The atom is interned once and kept, so that the filter need not ask the server at each
        // event. While there is no connection it stays XCB_ATOM_NONE, and the next call tries
        // again.
        if (xcb_connection_t *c = x11Connection(); c && extents_ == XCB_ATOM_NONE)
            extents_ = internAtom(c, "_NET_FRAME_EXTENTS");
        watched_.push_back({window, std::move(changed)});
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // Every path returns false, so Qt still handles the event itself.
        if (type != "xcb_generic_event_t" || extents_ == XCB_ATOM_NONE)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client: 156 & 0x7f is 28, the same property
        // notify as a plain 28.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom != extents_)
            return false;
        for (auto it = watched_.begin(); it != watched_.end();) {
            // Entries of destroyed windows are cleared out here, when a frame notice comes in.
            // erase gives the next entry, so the step at the loop's end is skipped.
            if (!it->window) {
                it = watched_.erase(it);
                continue;
            }
            // internalWinId does not create a native window, as winId would. The window is also
            // the timer's context: if it dies before the loop comes round, changed is not called.
            if (it->window->internalWinId() == WId(notify->window))
                QTimer::singleShot(0, it->window, it->changed); // after the toolkit's own handling
            ++it;
        }
        return false;
    }

private:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> changed;
    };
    std::vector<Watched> watched_;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
};
} // namespace

namespace X11Frames {
bool available() { return x11Connection() != nullptr; }

std::optional<QMargins> extents(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    // winId creates the native window when there is none yet, so the server has something to be
    // asked about.
    return c ? frameExtents(c, xcb_window_t(window->winId()), window->devicePixelRatioF()) : std::nullopt;
}

std::optional<QMargins> estimate(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    return c ? askWindowManager(c, xcb_window_t(window->winId()), window->devicePixelRatioF()) : std::nullopt;
}

void watch(QWidget *window, std::function<void()> changed)
{
    FrameWatcher::instance().watch(window, std::move(changed));
}
} // namespace X11Frames
