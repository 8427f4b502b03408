#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvik {

namespace {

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

QByteArray WholeFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok) {
        return factor;
    }
    // 1.5 comes out as 1, 1.75 as 2.
    const double whole = std::max(1.0, std::ceil(value - 0.5));
    return QByteArray::number(static_cast<int>(whole));
}

}  // namespace

QPoint ReachablePosition(const QRect& window, const QList<QRect>& areas)
{
    const QRect* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        if (area.intersects(window)) {
            return window.topLeft();
        }
        const qint64 distance = DistanceSquared(window, area);
        if (distance < best) {
            best = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) {
        return window.topLeft();
    }
    return {FitInto(window.x(), window.width(), nearest->x(), nearest->width()),
            FitInto(window.y(), window.height(), nearest->y(), nearest->height())};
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

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // Factors set for the toolkit itself bypass that rounding.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (qEnvironmentVariableIsSet(name)) {
            qputenv(name, WholeScaleFactors(qgetenv(name)));
        }
    }
}

}  // namespace zelvik
