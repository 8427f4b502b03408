// What an X11 desktop tells about itself before the game's window exists:
// the frame its window manager will put around a new window, its scale and
// its work area. Each answer is empty where there is no X display (or no
// window manager that says).
#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvik {

// The frame extents the window manager will give a new top-level window,
// asked for before the window is shown, in the application's scaled pixels. Empty without an X display or a
// window manager that answers within a moment.
std::optional<QMargins> NewWindowFrameExtents();
// The same in device pixels, also before the application object exists.
std::optional<QMargins> NewWindowFrameExtentsInDevicePixels();

struct X11Screen {
    double DesktopFactor = 1.0;  // the desktop's font DPI over 96
    QRect WorkArea;              // the desktop's, in device pixels
    QList<QRect> Monitors;       // each monitor's place, in device pixels
};

// The desktop's scale (Xft.dpi), its work area and its monitors.
std::optional<X11Screen> ReadX11Screen();

// Asks the window manager to offer only moving the window (and closing it,
// when asked), through the Motif hints that every desktop reads: no
// minimize or maximize. Does nothing off X11. Done before the window is
// mapped.
void AskForTitleButtons(unsigned long long window, bool close);

// The frame the window manager reports it drew around a window
// (_NET_FRAME_EXTENTS), in the application's scaled pixels (a part counts
// whole). Empty off X11 and while it reports none.
std::optional<QMargins> ReportedFrameExtents(unsigned long long window);

// Where the client area of a window that a window manager has put into a
// frame of its own stands on the screen, as the X server has it, in the
// application's scaled pixels (a window manager that moves it into its
// frame does not always tell the window). Empty off X11 and for a window
// that is no frame's (a child of the root).
std::optional<QPoint> FramedClientPlace(unsigned long long window);

// Whether a window manager runs on the X display (it has set its mark,
// _NET_SUPPORTING_WM_CHECK, on the root window): without one no window gets
// a frame. True off X11, where the platform frames windows itself.
bool WindowManagerRuns();

// Whether the X display DISPLAY names accepts a connection now.
bool XDisplayReachable();

// The work area of the current virtual desktop from the window manager's
// list (_NET_WORKAREA: x, y, width and height for each desktop, in order)
// and its current desktop (_NET_CURRENT_DESKTOP; the first where it says
// none); empty where the list holds no such area.
QRect CurrentWorkArea(const std::vector<std::uint32_t>& areas, std::optional<std::uint32_t> current);

// The font DPI in an X resource database text ("Xft.dpi:\t144"); empty
// when it sets none.
std::optional<double> XftDpi(const QByteArray& resources);

}  // namespace zelvik
