#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QPair>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "X11Desktop.h"

namespace zelvik {

namespace {

constexpr const char* ScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};

// The player's own scale settings where the game changed them: the value,
// or nothing where the player had set none.
QList<QPair<QByteArray, std::optional<QByteArray>>>& ChangedSettings()
{
    static QList<QPair<QByteArray, std::optional<QByteArray>>> changed;
    return changed;
}

void SetForThisProcess(const char* name, const QByteArray& value)
{
    const QByteArray key(name);
    const bool known = std::any_of(ChangedSettings().cbegin(), ChangedSettings().cend(),
                                   [&key](const auto& setting) { return setting.first == key; });
    if (!known) {
        ChangedSettings().append({key, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    qputenv(name, value);
}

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

// Whether the window, frame included, fits the work area of the monitor it
// opens on when drawn at the factor. The stored place is in scaled pixels,
// where a screen keeps its corner and shrinks by the factor; the frame is
// the window manager's, never scaled.
bool FitsAt(const ScaleQuestion& question, const QList<QRect>& workAreas, int factor)
{
    const QList<QRect>& origins = question.Monitors.isEmpty() ? workAreas : question.Monitors;
    QList<QRect> scaledAreas;
    for (qsizetype i = 0; i < workAreas.size(); ++i) {
        const QPoint origin = origins[i].topLeft();
        scaledAreas.append(QRect(origin + (workAreas[i].topLeft() - origin) / factor, workAreas[i].size() / factor));
    }
    const auto scaled = [factor](int value) { return (value + factor - 1) / factor; };  // a part counts whole
    const QMargins& frame = question.Frame;
    const QRect framed(question.Place, question.Window + QSize(scaled(frame.left()) + scaled(frame.right()),
                                                               scaled(frame.top()) + scaled(frame.bottom())));
    const qsizetype monitor = scaledAreas.indexOf(AreaOfWindow(framed, scaled(frame.top()), scaledAreas));
    const QSize room = ClientRoom(workAreas[std::max<qsizetype>(monitor, 0)], frame);
    return question.Window.width() * factor <= room.width() && question.Window.height() * factor <= room.height();
}

}  // namespace

QRect AreaOfWindow(const QRect& frame, int titleHeight, const QList<QRect>& areas)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(1, titleHeight)));
    const QRect* most = nullptr;
    qint64 mostShared = 0;
    const QRect* nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        const QRect shared = area.intersected(titleBar);
        const qint64 sharedPixels = static_cast<qint64>(shared.width()) * shared.height();
        if (sharedPixels > mostShared) {
            mostShared = sharedPixels;
            most = &area;
        }
        const qint64 distance = DistanceSquared(frame, area);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    if (most != nullptr) {
        return *most;
    }
    return nearest != nullptr ? *nearest : QRect();
}

QSize ClientRoom(const QRect& area, const QMargins& frame)
{
    return {std::max(0, area.width() - frame.left() - frame.right()),
            std::max(0, area.height() - frame.top() - frame.bottom())};
}

QPoint PlaceWithin(const QRect& frame, const QRect& area)
{
    if (area.isEmpty()) {
        return frame.topLeft();
    }
    return {FitInto(frame.x(), frame.width(), area.x(), area.width()),
            FitInto(frame.y(), frame.height(), area.y(), area.height())};
}

QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& areas)
{
    return PlaceWithin(frame, AreaOfWindow(frame, titleHeight, areas));
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

QList<QRect> MonitorWorkAreas(const QList<QRect>& monitors, const QRect& desktopWorkArea)
{
    if (monitors.isEmpty()) {
        return desktopWorkArea.isEmpty() ? QList<QRect>() : QList<QRect>{desktopWorkArea};
    }
    QList<QRect> areas;
    for (const QRect& monitor : monitors) {
        const QRect part = monitor.intersected(desktopWorkArea);
        areas.append(part.isEmpty() ? monitor : part);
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

int WholeScaleFactor(const ScaleQuestion& question)
{
    const QList<QRect> workAreas = MonitorWorkAreas(question.Monitors, question.DesktopWorkArea);
    int factor = NearestWhole(question.Factor);
    if (workAreas.isEmpty()) {
        return factor;
    }
    while (factor > 1 && !FitsAt(question, workAreas, factor)) {
        --factor;
    }
    return factor;
}

void UseWholeScaleFactors(QSize smallestWindow, QPoint place)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Factors set for the toolkit itself bypass that rounding.
    for (const char* name : ScaleVariables) {
        if (qEnvironmentVariableIsSet(name)) {
            const QByteArray whole = WholeScaleFactors(qgetenv(name));
            if (whole != qgetenv(name)) {
                SetForThisProcess(name, whole);
            }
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
    const ScaleQuestion question{static_cast<double>(desktop * global),
                                 smallestWindow,
                                 NewWindowFrameExtentsInDevicePixels().value_or(QMargins()),
                                 place,
                                 screen->Monitors,
                                 screen->WorkArea};
    const int chosen = WholeScaleFactor(question);
    if (chosen < desktop * global) {
        SetForThisProcess("QT_SCALE_FACTOR", QByteArray::number(static_cast<double>(chosen) / desktop, 'g', 17));
    }
}

void RestoreScaleFactorSettings()
{
    for (const auto& [name, value] : ChangedSettings()) {
        if (value) {
            qputenv(name.constData(), *value);
        } else {
            qunsetenv(name.constData());
        }
    }
    ChangedSettings().clear();
}

}  // namespace zelvik
