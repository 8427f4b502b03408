// Which windowing platform the game runs on, and what that platform can
// tell the game about its window.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvik {

// What the choice depends on, read from the environment and command line.
struct PlatformSetting {
    QByteArray Chosen;                 // the player's QT_QPA_PLATFORM, empty when unset
    bool ChosenOnCommandLine = false;  // a -platform argument
    QByteArray XDisplay;               // DISPLAY, empty when unset
    bool XDisplayReachable = true;     // DISPLAY accepts a connection
    bool WaylandReachable = false;     // a Wayland compositor accepts one
    bool WaylandPlatform = true;       // Qt's Wayland platform is installed
};

// "xcb" where an X display is there and the player chose no platform: on
// X11 the game can place its window, read its place back, hear of a
// minimize and centre its splash, none of which a Wayland session lets a
// window do. "wayland" where no X display answers (DISPLAY unset, or a
// stale one) but a Wayland compositor does, and Qt can speak to it: left to
// itself, Qt would try X11 there and abort. Empty where the game keeps what
// the toolkit picks.
QByteArray PreferredPlatform(const PlatformSetting& setting);

// The one line that tells why the game cannot start: no platform chosen,
// no X display and no Wayland display to be reached (or one, without Qt's
// Wayland platform). Empty where there is a display to try.
QString NoDisplayMessage(const PlatformSetting& setting);

// Before the application object exists: asks for the preferred platform.
// False, after saying why in one line on the standard error, where there is
// no display at all. The request is for this process only; call
// ForgetPlatformRequest once the application object exists, so that
// programs the game opens (the browser for the help) pick their own.
bool RequestPreferredPlatform(int argc, char** argv);
void ForgetPlatformRequest();

// False on a platform that neither sets nor reports a window's place on the
// desktop (native Wayland): the game then neither stores nor uses one.
bool WindowPlacesKnown();
// False on a platform that does not tell a window it was minimized: the game
// then pauses whenever its window stops being the active one.
bool MinimizeReported();
// Tests pretend to be on such a platform; nullopt asks the platform again.
void OverridePlatformReports(std::optional<bool> reports);

}  // namespace zelvik
