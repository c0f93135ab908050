#pragma once
// Where the program keeps what lasts from one run to the next, each system
// by its own rule: the settings file, what the user never edits (the
// recovery copies), and the thumbnails it shares with the desktop.
#include <QString>

// The state folder: on Linux $XDG_STATE_HOME when it is an absolute path,
// otherwise ~/.local/state (the toolkit names it only from Qt 6.7 on, so it
// is found here by the XDG rule); on Windows the user's local application
// data, %LOCALAPPDATA%.
QString stateHome();
// The folder a settings file given by a bare name lives in: the config
// folder on Linux ($XDG_CONFIG_HOME, else ~/.config); on Windows the
// program's own folder in the roaming application data, %APPDATA%\Quobrint.
QString settingsFolder();
// The program's own folder's name in the state folder: "quobrint" by the
// habit of Linux, "Quobrint" by that of Windows.
QString programFolderName();
// The folder the desktop's shared thumbnail cache is in: on Linux
// $XDG_CACHE_HOME, or ~/.cache when it is not set or blank. Empty on
// Windows, where Explorer keeps thumbnails of its own and reads no others.
QString thumbnailCacheHome();
