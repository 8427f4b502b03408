// Where a top-level window may stand on the desktop's screens, and the
// whole scale factors the game's drawing needs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>

namespace zelvik {

// The corner for a window: its own when it overlaps one of the areas;
// otherwise moved fully into the nearest area (its left or top edge kept on
// the area when the window is larger than it). Unchanged without areas.
QPoint ReachablePosition(const QRect& window, const QList<QRect>& areas);

// The available (work) area of every screen.
QList<QRect> AvailableScreenAreas();

// A scale factor setting of the toolkit ("1.5", "1.5;2", "DP-1=1.5;HDMI-1=2")
// with every factor made whole: halves and below round down, never below 1.
QByteArray WholeScaleFactors(const QByteArray& setting);

// Before the application object exists: the desktop's scale factor, and any
// factor set for the toolkit, are used as whole numbers (1 at 150 %, 2 at
// 200 %), so that every one-pixel line stays one even line.
void UseWholeScaleFactors();

}  // namespace zelvik
