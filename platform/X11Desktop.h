// What an X11 desktop tells about itself before the game's window exists:
// the frame its window manager will put around a new window, its scale and
// its work area. Each answer is empty where there is no X display (or no
// window manager that says).
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <optional>

namespace zelvik {

// The frame extents the window manager will give a new top-level window,
// asked for before the window is shown, in the application's scaled pixels. Empty without an X display or a
// window manager that answers within a moment.
std::optional<QMargins> NewWindowFrameExtents();

struct X11Screen {
    double DesktopFactor = 1.0;  // the desktop's font DPI over 96
    QRect WorkArea;              // in device pixels
};

// The desktop's scale (Xft.dpi) and the work area of its first screen.
std::optional<X11Screen> ReadX11Screen();

// The font DPI in an X resource database text ("Xft.dpi:\t144"); empty
// when it sets none.
std::optional<double> XftDpi(const QByteArray& resources);

}  // namespace zelvik
