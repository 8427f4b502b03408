// Where a top-level window may stand on the desktop's screens, and the
// whole scale factors the game's drawing needs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelvik {

// The corner for a window's frame: its own when the top strip of the frame
// (its title bar, titleHeight high, at least one pixel) overlaps one of the
// areas, so the player can take it there; otherwise the whole frame moved
// into the nearest area (its left or top edge kept on the area when the
// frame is larger than it). Unchanged without areas.
QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& areas);

// The available (work) area of every screen.
QList<QRect> AvailableScreenAreas();

// A scale factor setting of the toolkit ("1.5", "1.5;2", "DP-1=1.5;HDMI-1=2")
// with every factor made whole: the nearest whole number, halves up, never
// below 1.
QByteArray WholeScaleFactors(const QByteArray& setting);

// The whole factor the game is drawn at on a desktop scaled by
// desktopFactor: the nearest whole number, halves up (never below 1), or
// the largest smaller one at which a window of windowSize (at factor 1)
// fits the work area (in device pixels).
int WholeScaleFactor(double desktopFactor, QSize windowSize, QSize workArea);

// Before the application object exists: the desktop's scale factor, and any
// factor set for the toolkit, are used as whole numbers (2 at 150 %, 1 at
// 125 %), so that every one-pixel line stays one even line; on a screen too
// small for the game's window at that factor, the next smaller one that fits.
void UseWholeScaleFactors();

}  // namespace zelvik
