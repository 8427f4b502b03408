// The frame a desktop draws around a top-level window of the game, and
// placing the window by the corner of that frame.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace zelvik {

// The frame the desktop drew around the shown window: the one it reports,
// or, where it reports none but has framed the window (weston's window
// manager), the client area's offset from the corner the frame was asked
// to stand at, the other borders taken as wide as the left one. Empty
// until the desktop has framed the window, and for a window without frame.
std::optional<QMargins> DrawnFrame(const QWidget* window, std::optional<QPoint> askedCorner);

// The last frame DrawnFrame found around any window of the game: the best
// guess for a window not yet shown.
std::optional<QMargins> LastDrawnFrame();

// The corner of the shown window's frame, from where the window system has
// its client area (a window manager that moves the window into its frame
// does not always tell the window).
QPoint FrameCorner(const QWidget* window, const QMargins& frame);

// Puts the corner of a top-level window's frame there. Before the window
// exists the desktop places it by that corner; once it exists the client
// area is placed, inside the frame given (the one the desktop drew, or the
// one it is expected to draw).
void MoveFrameTo(QWidget* window, QPoint corner, const QMargins& frame);

}  // namespace zelvik
