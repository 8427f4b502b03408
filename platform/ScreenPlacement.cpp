/*
 * Works out where a window may stand and at which whole scale factor it is drawn. AreaOfWindow
 * picks the area a frame belongs to and PlaceWithin shifts the frame into it; the scale search
 * uses the same choice of area to test whether a factor fits. UseWholeScaleFactors runs before the
 * application object exists, feeds that search with what X11 reports and hands the outcome to Qt
 * through environment variables. The values it replaces wait in ChangedSettings until
 * RestoreScaleFactorSettings puts them back.
 */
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

// Records the old value only at the first change of a name. UseWholeScaleFactors may change
// QT_SCALE_FACTOR twice, first to round it and then to make the window fit, and the second change
// must not record the rounded value as the player's.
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
    // Zero while the centre lies within the area's span, else the gap to the nearer edge: a centre
    // at 2000 against an area from 0 to 1919 gives 81. Held in 64 bits so that the squares do not
    // overflow.
    const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
    const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
    return dx * dx + dy * dy;
}

// The start edge is applied last, so it wins when the length exceeds the area. In an area from 0
// of length 1920, a start of 1800 with length 400 becomes 1520; with length 2000 the inner result
// is -80, raised to 0.
int FitInto(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Factors beyond this are no desktop's: a player's variable may say
// anything ("inf", "1e10").
constexpr double LargestFactor = 64.0;

int NearestWhole(double value)
{
    if (!std::isfinite(value)) {
        return 1;
    }
    return static_cast<int>(std::floor(std::clamp(value, 1.0, LargestFactor) + 0.5));
}

QByteArray WholeFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    // Text that is no number, an empty part included, goes back as the player wrote it.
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
    // With monitors, MonitorWorkAreas gives one area for each in the same order, so an index means
    // the same monitor in both lists. Without any, the single desktop area serves as its own
    // origin.
    const QList<QRect>& origins = question.Monitors.isEmpty() ? workAreas : question.Monitors;
    QList<QRect> scaledAreas;
    for (qsizetype i = 0; i < workAreas.size(); ++i) {
        const QPoint origin = origins[i].topLeft();
        // At factor 2, a monitor at (1920, 0) whose work area starts at (1920, 40) and measures
        // 1920x1040 becomes an area at (1920, 20) of 960x520.
        scaledAreas.append(QRect(origin + (workAreas[i].topLeft() - origin) / factor, workAreas[i].size() / factor));
    }
    const auto scaled = [factor](int value) { return (value + factor - 1) / factor; };  // a part counts whole
    const QMargins& frame = question.Frame;
    const QRect framed(question.Place, question.Window + QSize(scaled(frame.left()) + scaled(frame.right()),
                                                               scaled(frame.top()) + scaled(frame.bottom())));
    // The area is chosen in scaled pixels, but the room is measured in device pixels, where the
    // frame has its true size; the index leads back to the unscaled area. The list must not be
    // empty, which WholeScaleFactor sees to.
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
        // An area that misses the title bar shares 0 pixels and so never becomes a candidate here.
        // Strict comparisons, here and for the distance, let the earlier area win a tie.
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
    // AreaOfWindow answers with an empty area when it has none to choose from; fitting the frame
    // into that would pull the corner towards (0, 0).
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

// Keeps the order and number of the monitors, which FitsAt relies on. Two monitors of 1920x1080
// side by side under a desktop work area of 3840x1040 get 1920x1040 each.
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
        // A screen's name and equals sign are kept: "DP-1=1.5;2.25" becomes "DP-1=2;2".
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
    // Steps down one at a time because the monitor the window opens on can change with the factor.
    // Factor 1 is taken untested, so a window too large for its monitor still gets an answer. A
    // frameless 800x600 window needs 1600x1200 at factor 2, so a 1920x1040 work area brings it to
    // 1.
    while (factor > 1 && !FitsAt(question, workAreas, factor)) {
        --factor;
    }
    return factor;
}

// Ignores case and surrounding blanks. An unknown name gives nothing, which UseWholeScaleFactors
// treats like a policy that was never set.
std::optional<Qt::HighDpiScaleFactorRoundingPolicy> RoundingPolicyNamed(const QByteArray& name)
{
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    const std::pair<const char*, Policy> names[] = {{"Round", Policy::Round},
                                                    {"Ceil", Policy::Ceil},
                                                    {"Floor", Policy::Floor},
                                                    {"RoundPreferFloor", Policy::RoundPreferFloor},
                                                    {"PassThrough", Policy::PassThrough}};
    for (const auto& [text, policy] : names) {
        if (name.trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            return policy;
        }
    }
    return std::nullopt;
}

double AppliedDesktopFactor(double desktopFactor, bool scalingOff,
                            std::optional<Qt::HighDpiScaleFactorRoundingPolicy> policy)
{
    if (scalingOff || !std::isfinite(desktopFactor) || desktopFactor <= 0) {
        return 1.0;
    }
    const double factor = std::min(desktopFactor, LargestFactor);
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    switch (policy.value_or(Policy::Round)) {
    case Policy::Ceil:
        return std::ceil(factor);
    case Policy::Floor:
        return std::floor(factor);
    case Policy::RoundPreferFloor:
        // An exact half goes down: 1.5 gives 1 here, but 2 under Round.
        return factor - std::floor(factor) > 0.5 ? std::ceil(factor) : std::floor(factor);
    case Policy::PassThrough:
        return factor;
    default:
        return std::floor(factor + 0.5);
    }
}

void UseWholeScaleFactors(QSize smallestWindow, QPoint place)
{
    // A rounding the player chose stands, and so do the factors they set:
    // they asked for fractional scaling, or for their own rounding of it.
    const std::optional<Qt::HighDpiScaleFactorRoundingPolicy> playersPolicy =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY")
            ? RoundingPolicyNamed(qgetenv("QT_SCALE_FACTOR_ROUNDING_POLICY"))
            : std::nullopt;
    if (!playersPolicy) {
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
    }
    // On a small screen, a factor that fits. The desktop's own factor is
    // applied by Qt; a factor asked of Qt multiplies it, so a smaller total
    // is asked for as a fraction of the desktop's, never below 1 in all.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        // The xcb that RequestPreferredPlatform asks for is seen here only if that call came first
        // and ForgetPlatformRequest has not yet run.
        return;
    }
    const std::optional<X11Screen> screen = ReadX11Screen();
    if (!screen) {
        return;
    }
    const bool scalingOff = qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING") &&
                            qEnvironmentVariableIntValue("QT_ENABLE_HIGHDPI_SCALING") == 0;
    const double desktop = AppliedDesktopFactor(screen->DesktopFactor, scalingOff, playersPolicy);
    bool ok = false;
    double global = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    // An unset, unreadable, infinite or non-positive setting counts as 1.
    global = ok && std::isfinite(global) && global > 0 ? std::min(global, LargestFactor) : 1.0;
    const double total = desktop * global;
    const ScaleQuestion question{total, smallestWindow,   NewWindowFrameExtentsInDevicePixels().value_or(QMargins()),
                                 place, screen->Monitors, screen->WorkArea};
    const int chosen = WholeScaleFactor(question);
    // With a desktop factor of 2 and a global one of 2 the total is 4; if only 3 fits, 1.5 is
    // written and Qt multiplies it back to 3. Seventeen digits preserve the double exactly. A
    // total of 1.5 under the player's PassThrough stays as it is when 2 fits, since only a smaller
    // factor is written.
    if (chosen < total && desktop > 0) {
        SetForThisProcess("QT_SCALE_FACTOR", QByteArray::number(chosen / desktop, 'g', 17));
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
    // Emptied so that a second call does nothing and a later change records the player's value
    // afresh.
    ChangedSettings().clear();
}

}  // namespace zelvik
