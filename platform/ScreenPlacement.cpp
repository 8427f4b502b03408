#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "X11Desktop.h"

namespace zelvik {

namespace {

// The game's window at factor 1 with the default settings.
constexpr QSize DesignWindowSize(246, 385);

// Squared distance from the window's centre to the nearest point of the area.
qint64 DistanceSquared(const QRect& window, const QRect& area)
{
    const QPoint centre = window.center();
    const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
    const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
    return dx * dx + dy * dy;
}

int FitInto(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

int NearestWhole(double value)
{
    return std::max(1, static_cast<int>(std::floor(value + 0.5)));
}

QByteArray WholeFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok) {
        return factor;
    }
    return QByteArray::number(NearestWhole(value));
}

}  // namespace

QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& areas)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(1, titleHeight)));
    const QRect* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        if (area.intersects(titleBar)) {
            return frame.topLeft();
        }
        const qint64 distance = DistanceSquared(frame, area);
        if (distance < best) {
            best = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) {
        return frame.topLeft();
    }
    return {FitInto(frame.x(), frame.width(), nearest->x(), nearest->width()),
            FitInto(frame.y(), frame.height(), nearest->y(), nearest->height())};
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

QByteArray WholeScaleFactors(const QByteArray& setting)
{
    QList<QByteArray> parts = setting.split(';');
    for (QByteArray& part : parts) {
        const qsizetype equals = part.indexOf('=');
        part = equals < 0 ? WholeFactor(part) : part.left(equals + 1) + WholeFactor(part.mid(equals + 1));
    }
    return parts.join(';');
}

int WholeScaleFactor(double desktopFactor, QSize windowSize, QSize workArea)
{
    int factor = NearestWhole(desktopFactor);
    while (factor > 1 && (windowSize.width() * factor > workArea.width() || windowSize.height() * factor > workArea.height())) {
        --factor;
    }
    return factor;
}

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Factors set for the toolkit itself bypass that rounding.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (qEnvironmentVariableIsSet(name)) {
            qputenv(name, WholeScaleFactors(qgetenv(name)));
        }
    }
    // On a small screen, a factor that fits. The desktop's own factor is
    // rounded by Qt; a whole factor asked of Qt multiplies it,
    // so a smaller total is asked for as a fraction of the desktop's.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        return;
    }
    const std::optional<X11Screen> screen = ReadX11Screen();
    if (!screen) {
        return;
    }
    bool ok = false;
    int global = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &ok);
    global = ok ? std::max(1, global) : 1;
    const int desktop = NearestWhole(screen->DesktopFactor);
    const int chosen = WholeScaleFactor(desktop * global, DesignWindowSize, screen->WorkArea.size());
    if (chosen < desktop * global) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(static_cast<double>(chosen) / desktop, 'g', 17));
    }
}

}  // namespace zelvik
