#include "ui/design/RedrawRequests.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <deque>

namespace {
struct Request {
    QPointer<QObject> window;
    std::function<void()> redraw;
};

std::deque<Request> g_waiting;
bool g_posted = false;
bool g_running = false;

// Requests made while it runs (a long redraw takes the program's events)
// join the queue, which it empties, so it is never called inside itself.
void runWaiting()
{
    g_posted = false;
    g_running = true;
    while (!g_waiting.empty()) {
        const Request next = std::move(g_waiting.front());
        g_waiting.pop_front();
        if (next.window)
            next.redraw();
    }
    g_running = false;
}
} // namespace

void requestRedraw(QObject *window, std::function<void()> redraw)
{
    const bool waiting = std::any_of(g_waiting.begin(), g_waiting.end(),
                                     [window](const Request &r) { return r.window == window; });
    if (!waiting)
        g_waiting.push_back(Request{window, std::move(redraw)});
    if (!g_posted && !g_running) {
        g_posted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), runWaiting, Qt::QueuedConnection);
    }
}

bool redrawsPending() { return g_running || !g_waiting.empty(); }
