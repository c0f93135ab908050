// StopSignals.h on Windows: the console's Ctrl+C and Ctrl+Break, where the
// program was started from one. (A shutdown reaches a windowed program as
// the end of its session, which SessionEnd.cpp hears.) The system calls the
// handler on a thread of its own; the stop is queued to the event loop.
#include "ui/platform/StopSignals.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <mutex>
#include <windows.h>

namespace {
std::mutex g_lock;
QPointer<QObject> g_owner;
std::function<void()> g_stop;

BOOL WINAPI requested(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    const std::lock_guard<std::mutex> lock(g_lock);
    if (!g_owner)
        return FALSE; // handled as before: the program ends
    QMetaObject::invokeMethod(g_owner, g_stop, Qt::QueuedConnection);
    return TRUE;
}

class StopRequests : public QObject {
public:
    explicit StopRequests(QObject *owner) : QObject(owner) { SetConsoleCtrlHandler(requested, TRUE); }
    ~StopRequests() override
    {
        SetConsoleCtrlHandler(requested, FALSE);
        const std::lock_guard<std::mutex> lock(g_lock);
        g_owner = nullptr;
        g_stop = nullptr;
    }
};
} // namespace

void onStopRequests(QObject *owner, std::function<void()> stop)
{
    {
        const std::lock_guard<std::mutex> lock(g_lock);
        g_owner = owner;
        g_stop = std::move(stop);
    }
    new StopRequests(owner);
}
