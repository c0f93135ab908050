#pragma once
// Where a running program listens for the files a later start hands it, and
// the turn starts take to decide between handing over and listening.
#include <QString>

#include "core/files/SystemHandle.h"

// The local socket's name for this user in this session and on this
// display: another user cannot reach it nor take it first. On Linux a path
// in a folder only the user may enter ($XDG_RUNTIME_DIR, else one made under
// the temporary folder and checked to be the user's own, mode 0700); on
// Windows a pipe named by the user, the session and the state folder. Empty
// when no such place can be had: the program then runs on its own.
QString handOverSocketName();

// Held from before a start looks for a running program until it listens
// itself or has handed its files over: starts in the same instant (a file
// manager opening several files at once) take turns, so the first becomes
// the program and the others find it. The system lets it go however its
// holder ends. Not held when it cannot be had within the patience
// (milliseconds): the start then decides on its own.
class HandOverTurn {
public:
    HandOverTurn(const QString &socketName, int patience);
    ~HandOverTurn() { release(); }
    HandOverTurn(const HandOverTurn &) = delete;
    HandOverTurn &operator=(const HandOverTurn &) = delete;

    bool isHeld() const { return handle_ != kNoHandle; }
    void release();

private:
    SystemHandle handle_ = kNoHandle;
};
