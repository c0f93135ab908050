#pragma once
// The system's requests that the program stop (SIGTERM, SIGHUP, SIGINT on
// POSIX systems: a shutdown, a closed terminal, Ctrl+C), handed to the event
// loop as a call, never run inside the signal itself.
#include <functional>

class QObject;

// Calls stop from the event loop at each such request while owner lives;
// the requests are then handled as before it.
void onStopRequests(QObject *owner, std::function<void()> stop);
