/*
 * Reads the process's memory figures from Linux's /proc and resets the recorded peak there.
 */
#include "support/ProcessMemory.h"

#include <QFile>

long processStatusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool restartResidentPeak()
{
    // Writing 5 to clear_refs resets the peak (Linux 4.0 and later).
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return false;
    // The write is buffered, so closing is what hands it to the kernel before the figures are
    // read.
    clear.close();
    const long peak = processStatusKiB("VmHWM"), now = processStatusKiB("VmRSS");
    // Proves the reset by its effect: the peak must lie less than 1 MiB above the present size.
    return peak >= 0 && now >= 0 && peak - now < 1024;
}
