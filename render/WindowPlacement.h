// Where the main window stands on the desktop and how large its well is
// drawn: one rule for the start, for the Options, and for a window the
// desktop framed differently from what it said, or moved to another monitor.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

namespace zelvik {

struct PlacementQuestion {
    int BlockSize = 16;       // the stored one: the largest the window is drawn at
    bool Pointer = true;      // with the pointer bar under the well
    QPoint Place;             // the frame's corner: the stored one, or where the window stands
    QMargins Frame;           // the desktop's frame: known, or the best assumption
    QList<QRect> WorkAreas;   // each monitor's work area
    qsizetype Monitor = -1;   // the monitor the desktop put the window on; -1: the one at Place
    bool PlaceFixed = false;  // the window stays at Place (its desktop moves no window on request)
};

struct WindowPlacement {
    int BlockSize = 16;
    QPoint Place;  // the frame's corner
    QRect Area;    // the work area the window stands on; empty without any
};

// The block size is the largest up to the stored one at which the client
// area and the frame fit the work area of the monitor the window opens on
// (never below the smallest); the place is the nearest to the asked one at
// which the whole frame lies on that work area. Without work areas the
// stored block size and the place stand. A window whose place is fixed
// keeps it, and its block size is the largest at which the frame, from
// there, fits the work area.
WindowPlacement PlaceMainWindow(const PlacementQuestion& question);

}  // namespace zelvik
