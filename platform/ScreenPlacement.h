// Where a top-level window may stand on the desktop's screens, and the
// whole scale factors the game's drawing needs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>

namespace zelvik {

// The area a window's frame opens on: the one that holds most of the top
// strip of the frame (its title bar, titleHeight high, at least one pixel);
// where no area holds any of it, the nearest. Empty without areas.
QRect AreaOfWindow(const QRect& frame, int titleHeight, const QList<QRect>& areas);

// The room the area leaves a client area inside the frame (never negative).
QSize ClientRoom(const QRect& area, const QMargins& frame);

// The corner that puts the whole frame into the area, its left or top edge
// kept on the area when the frame is larger than it. Unchanged for an empty
// area.
QPoint PlaceWithin(const QRect& frame, const QRect& area);

// The corner for a window's frame: the whole frame within the area it
// opens on. Unchanged without areas.
QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& areas);

// The available (work) area of every screen.
QList<QRect> AvailableScreenAreas();

// Each monitor's work area: its part of the desktop's work area, or the
// whole monitor where that part is empty. Without monitors, the desktop's.
QList<QRect> MonitorWorkAreas(const QList<QRect>& monitors, const QRect& desktopWorkArea);

// A scale factor setting of the toolkit ("1.5", "1.5;2", "DP-1=1.5;HDMI-1=2")
// with every factor made whole: the nearest whole number, halves up, never
// below 1.
QByteArray WholeScaleFactors(const QByteArray& setting);

// What the scale factor of a window depends on, before the window exists.
struct ScaleQuestion {
    double Factor = 1.0;    // the desktop's times any set for the toolkit
    QSize Window;           // the smallest window the game lays out, at factor 1
    QMargins Frame;         // the window manager's frame, in device pixels
    QPoint Place;           // the stored corner of the frame, in scaled pixels
    QList<QRect> Monitors;  // in device pixels
    QRect DesktopWorkArea;  // in device pixels
};

// The whole factor the game is drawn at: the nearest whole number to
// Factor, halves up (never below 1), or the largest smaller one at which
// the window, frame included, fits the work area of the monitor it opens on.
int WholeScaleFactor(const ScaleQuestion& question);

// The desktop's scale factor as Qt applies it: none where the player
// switched scaling off (QT_ENABLE_HIGHDPI_SCALING=0), else rounded by the
// policy (QT_SCALE_FACTOR_ROUNDING_POLICY; the game's whole-number rounding
// where the player set none).
double AppliedDesktopFactor(double desktopFactor, bool scalingOff,
                            std::optional<Qt::HighDpiScaleFactorRoundingPolicy> policy);

// The rounding policy a QT_SCALE_FACTOR_ROUNDING_POLICY value names.
std::optional<Qt::HighDpiScaleFactorRoundingPolicy> RoundingPolicyNamed(const QByteArray& name);

// Before the application object exists: the desktop's scale factor, and any
// factor set for the toolkit, are used as whole numbers (2 at 150 %, 1 at
// 125 %), so that every one-pixel line stays one even line, unless the
// player chose a rounding of their own; where the smallest window (at
// factor 1, without frame) would not fit the monitor it opens on at that
// factor, the next smaller whole one that fits, never below 1 in all.
void UseWholeScaleFactors(QSize smallestWindow, QPoint place);

// Once the application object exists: the scale factor settings as the
// player left them, so that programs the game opens use the player's own.
void RestoreScaleFactorSettings();

}  // namespace zelvik
