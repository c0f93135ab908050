#pragma once
// What X11 says of a window's frame, for WindowFrame.cpp, which asks it first
// when the program was built with xcb and runs on an X server.
#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace X11Frames {
// The program talks to an X server.
bool available();
// _NET_FRAME_EXTENTS as the window manager set it; nothing while it has not.
std::optional<QMargins> extents(QWidget *window);
// The window manager's estimate of the frame an unmapped window will get
// (_NET_REQUEST_FRAME_EXTENTS), waited for a moment.
std::optional<QMargins> estimate(QWidget *window);
// Calls changed (from the event loop) each time the window's
// _NET_FRAME_EXTENTS changes, for as long as the window lives.
void watch(QWidget *window, std::function<void()> changed);
} // namespace X11Frames
