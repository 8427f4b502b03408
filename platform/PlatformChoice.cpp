/*
 * Decides, before Qt's application object is made, whether to set QT_QPA_PLATFORM to xcb or
 * wayland, and later answers what the running platform can tell about a window.
 * RequestPreferredPlatform gathers the environment, the arguments and two connection probes into a
 * PlatformSetting, which NoDisplayMessage and PreferredPlatform then judge without touching the
 * system. Requested() carries to ForgetPlatformRequest whether the variable was set here. The
 * probing exists only on Unix systems other than Apple's; elsewhere the request changes nothing
 * and succeeds.
 */
#include "PlatformChoice.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "X11Desktop.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace zelvik {

namespace {

constexpr const char* PlatformVariable = "QT_QPA_PLATFORM";

// True from a request that set the variable until ForgetPlatformRequest, so that a platform the
// player named is not removed from the environment.
bool& Requested()
{
    static bool requested = false;
    return requested;
}

std::optional<bool>& ReportsOverride()
{
    static std::optional<bool> reports;
    return reports;
}

// Wayland lets a window neither place itself nor read its place, and says
// nothing of a minimize.
bool PlatformReports()
{
    // Tests whether an override is there, not what it says: one that holds false is still
    // returned.
    if (const std::optional<bool>& reports = ReportsOverride()) {
        return *reports;
    }
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Whether the compositor's socket takes a connection, found where a
// Wayland client looks for it.
bool WaylandDisplayReachable()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return true;  // handed over open by whoever started the game
    }
    QByteArray path = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArrayLiteral("wayland-0")
                                                                     : qgetenv("WAYLAND_DISPLAY");
    // A name without a leading slash is relative to XDG_RUNTIME_DIR: with WAYLAND_DISPLAY unset
    // and /run/user/1000 as that folder, the path tried is /run/user/1000/wayland-0.
    if (!path.startsWith('/')) {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            return false;
        }
        path = qgetenv("XDG_RUNTIME_DIR") + '/' + path;
    }
    sockaddr_un address{};
    // A path that fills sun_path exactly is refused too, as its closing zero, which comes from the
    // zeroed address, needs a byte.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Connecting tells a live compositor from a socket file left behind by one that has ended.
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reached;
}

// Whether Qt has its Wayland platform: a plugin named for it among Qt's
// platform plugins.
bool WaylandPlatformInstalled()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders.append(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"));
    }
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders.append(path + QStringLiteral("/platforms"));
    }
    // A folder that does not exist lists no files, so it counts as one without the plugin.
    return std::any_of(folders.cbegin(), folders.cend(), [](const QString& folder) {
        return !QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty();
    });
}
#endif

}  // namespace

QByteArray PreferredPlatform(const PlatformSetting& setting)
{
    if (!setting.Chosen.isEmpty() || setting.ChosenOnCommandLine) {
        return {};
    }
    // X is asked about first, so xcb wins where both displays answer.
    if (!setting.XDisplay.isEmpty() && setting.XDisplayReachable) {
        return QByteArrayLiteral("xcb");
    }
    if (setting.WaylandReachable && setting.WaylandPlatform) {
        return QByteArrayLiteral("wayland");
    }
    return {};
}

QString NoDisplayMessage(const PlatformSetting& setting)
{
    // The same tests as in PreferredPlatform: where the player chose nothing, exactly one of the
    // two functions returns something. A change to one needs the same change in the other.
    if (!setting.Chosen.isEmpty() || setting.ChosenOnCommandLine ||
        (!setting.XDisplay.isEmpty() && setting.XDisplayReachable) ||
        (setting.WaylandReachable && setting.WaylandPlatform)) {
        return {};
    }
    const QString wayland = setting.WaylandReachable
                                ? QStringLiteral("and Qt's Wayland platform (Debian's qt6-wayland) is not installed")
                                : QStringLiteral("and no Wayland display is there");
    if (setting.XDisplay.isEmpty()) {
        return QStringLiteral("zelvik: no display to show the game on (DISPLAY is not set, %1)").arg(wayland);
    }
    return QStringLiteral("zelvik: no display to show the game on (the X display \"%1\" cannot be reached, %2)")
        .arg(QString::fromLocal8Bit(setting.XDisplay), wayland);
}

bool RequestPreferredPlatform(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    PlatformSetting setting{qgetenv(PlatformVariable), false, qgetenv("DISPLAY")};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            setting.ChosenOnCommandLine = true;
        }
    }
    const bool chosen = !setting.Chosen.isEmpty() || setting.ChosenOnCommandLine;
    if (!chosen) {
        // Each probe runs only where the answer still matters. An X display that answers leaves
        // WaylandReachable false, and an unreachable compositor leaves WaylandPlatform true
        // without a look at the plugin folders, so true there does not prove that the plugin
        // exists.
        setting.XDisplayReachable = !setting.XDisplay.isEmpty() && XDisplayReachable();
        setting.WaylandReachable = !setting.XDisplayReachable && WaylandDisplayReachable();
        setting.WaylandPlatform = !setting.WaylandReachable || WaylandPlatformInstalled();
    }
    if (const QString message = NoDisplayMessage(setting); !message.isEmpty()) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return false;
    }
    const QByteArray platform = PreferredPlatform(setting);
    if (!platform.isEmpty()) {
        qputenv(PlatformVariable, platform);
        Requested() = true;
    }
#else
    (void)argc;
    (void)argv;
#endif
    return true;
}

void ForgetPlatformRequest()
{
    if (Requested()) {
        qunsetenv(PlatformVariable);
        Requested() = false;
    }
}

bool WindowPlacesKnown()
{
    return PlatformReports();
}

bool MinimizeReported()
{
    return PlatformReports();
}

void OverridePlatformReports(std::optional<bool> reports)
{
    ReportsOverride() = reports;
}

}  // namespace zelvik
