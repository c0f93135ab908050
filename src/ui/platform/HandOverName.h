#pragma once
// Where a running program listens for the files a later start hands it.
#include <QString>

// The local socket's name for this user in this session and on this
// display: another user cannot reach it nor take it first. On Linux a path
// in a folder only the user may enter ($XDG_RUNTIME_DIR, else one made under
// the temporary folder and checked to be the user's own, mode 0700). Empty
// when no such place can be had: the program then runs on its own.
QString handOverSocketName();
