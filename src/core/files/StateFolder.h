#pragma once
// Where the program keeps what it needs again after a restart but the user
// never edits: the XDG state folder. The toolkit names it only from Qt 6.7
// on, so it is found here by the XDG rule.
#include <QString>

// $XDG_STATE_HOME when it is an absolute path, otherwise ~/.local/state.
QString xdgStateHome();
