#include "PlatformChoice.h"

#include <QGuiApplication>
#include <cstring>

namespace zelvik {

namespace {

constexpr const char* PlatformVariable = "QT_QPA_PLATFORM";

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
    if (const std::optional<bool>& reports = ReportsOverride()) {
        return *reports;
    }
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

QByteArray PreferredPlatform(const PlatformSetting& setting)
{
    if (!setting.Chosen.isEmpty() || setting.ChosenOnCommandLine || setting.XDisplay.isEmpty()) {
        return {};
    }
    return QByteArrayLiteral("xcb");
}

void RequestPreferredPlatform(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    PlatformSetting setting{qgetenv(PlatformVariable), false, qgetenv("DISPLAY")};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            setting.ChosenOnCommandLine = true;
        }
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
}

void ForgetPlatformRequest()
{
    if (Requested()) {
        qunsetenv(PlatformVariable);
        Requested() = false;
    }
}

bool WindowPlacesKnown() { return PlatformReports(); }

bool MinimizeReported() { return PlatformReports(); }

void OverridePlatformReports(std::optional<bool> reports) { ReportsOverride() = reports; }

}  // namespace zelvik
