#pragma once
// What the system opens a file or a folder as: a descriptor on POSIX
// systems, a HANDLE on Windows. Both call -1 none (INVALID_HANDLE_VALUE).
#include <QtGlobal>

using SystemHandle = qintptr;
constexpr SystemHandle kNoHandle = -1;
