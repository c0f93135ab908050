#pragma once
// The frame a window manager puts round a top-level window, and placing a
// window by its outer rectangle before that frame exists.
#include <QMargins>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

// The frame round a top-level window, in pixels: the real one once the
// window is framed (on Windows, once it is made: the system frames it from
// its styles); before that the window manager's estimate (X11 asks it with
// _NET_REQUEST_FRAME_EXTENTS), else the last frame seen round a window of
// the same kind, else none.
QMargins windowFrameMargins(QWidget *window);
// The frame the window has now, or nothing while it is not framed.
std::optional<QMargins> currentFrameMargins(QWidget *window);
// Calls `changed` (from the event loop) each time the window manager gives
// the window another frame, for as long as the window lives. The toolkit
// sends no event of its own for that: a frame that changes after the last
// move or resize would otherwise go unseen.
void onFrameChange(QWidget *window, std::function<void()> changed);

// Places a top-level window by its outer rectangle. `outerTopLeft` gets the
// frame and gives where the outer top-left corner goes, in pixels. It runs
// now, again when the window is about to be mapped (the window manager can
// estimate its frame by then), and once more when the real frame is known,
// if that differs from the one it was placed with; the user's own moves
// afterwards are left alone. A later call replaces the earlier one.
void placeByOuterRect(QWidget *window, std::function<QPoint(const QMargins &frame)> outerTopLeft);
// Centres a window's outer rectangle over that of the top-level window it
// belongs to (its parent's), as the platform places message boxes and
// progress windows; call it as the window is about to show, its size known.
void centreOverOwner(QWidget *window);
