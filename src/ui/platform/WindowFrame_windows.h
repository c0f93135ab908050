#pragma once
// What Windows says of a window's frame, for WindowFrame.cpp, which asks it
// first when the program runs on the Windows platform: the system draws the
// frames there, and knows them from a window's styles before it is shown.
#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace WindowsFrames {
// The program runs on the Windows platform (not offscreen).
bool available();
// The frame the system gives a window of the native window's styles.
std::optional<QMargins> frame(QWidget *window);
// Calls changed (from the event loop) each time the window's styles, and so
// its frame, change, for as long as the window lives.
void watch(QWidget *window, std::function<void()> changed);
} // namespace WindowsFrames
