#include "core/base/BackgroundThread.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void giveWayToTheWindow()
{
#ifdef Q_OS_LINUX
    // Qt's thread priorities do nothing under Linux's usual scheduling; a
    // thread's niceness is its own there. Ten leaves the window's thread
    // about nine tenths of a processor the two share.
    [[maybe_unused]] const int ignored = ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 10);
#endif
}
