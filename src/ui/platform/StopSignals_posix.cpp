/*
 * Carries a signal into the event loop through a socket pair: the handler writes a byte to one
 * end, and a notifier on the other end drains it and calls stop. StopRequests is a child of the
 * owner and puts the former handlers back when it is destroyed.
 */
#include "ui/platform/StopSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The signal's end of a socket pair; the event loop reads the other.
int g_write = -1;

void tell(int)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char byte = 1;
    // A full pair holds a request already.
    [[maybe_unused]] const ssize_t n = ::write(g_write, &byte, 1);
    errno = saved;
}

class StopRequests : public QObject {
public:
    StopRequests(QObject *owner, int read, std::function<void()> stop)
        : QObject(owner), read_(read), notifier_(read, QSocketNotifier::Read, this), stop_(std::move(stop))
    {
        struct sigaction action = {};
        action.sa_handler = tell;
        sigemptyset(&action.sa_mask);
        // Restartable system calls that a signal interrupts then resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &before_[i]);
        connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            // Emptied until the non-blocking read finds nothing, so signals that pile up before
            // the loop runs give one call.
            while (::read(read_, bytes, sizeof bytes) > 0) {
            }
            stop_();
        });
    }
    ~StopRequests() override
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &before_[i], nullptr);
    }

private:
    int read_;
    QSocketNotifier notifier_;
    std::function<void()> stop_;
    struct sigaction before_[std::size(kSignals)] = {};
};
} // namespace

void onStopRequests(QObject *owner, std::function<void()> stop)
{
    static int pair[2] = {-1, -1};
    // One pair for the program's life: a signal may come at any time.
    if (pair[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
            return;
        // Set before StopRequests installs the handlers, so tell() has an end to write to.
        g_write = pair[1];
    }
    new StopRequests(owner, pair[0], std::move(stop));
}
