#pragma once
// The test process's own resident memory, from /proc/self/status.

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 where it
// cannot be read.
long processStatusKiB(const char *key);
// Starts the resident peak (VmHWM) again from what is resident now; false
// where the system does not let it.
bool restartResidentPeak();
