#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWindow>

#include "PlatformChoice.h"
#include "X11Desktop.h"

namespace zelvik {

namespace {

std::optional<QMargins>& LastFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

std::optional<QMargins> Remembered(const QMargins& frame)
{
    LastFrame() = frame;
    return frame;
}

}  // namespace

std::optional<QMargins> LastDrawnFrame()
{
    return LastFrame();
}

std::optional<QMargins> DrawnFrame(const QWidget* window, std::optional<QPoint> askedCorner)
{
    const QWindow* native = window->windowHandle();
    if (!window->isVisible() || native == nullptr) {
        return std::nullopt;
    }
    // On X11 what the window manager reports, where it does: Qt's own
    // reading falls back on the window manager's whole frame window, which
    // may hold an invisible shadow (weston's). Elsewhere Qt's, as the
    // platform reports it now (a widget's own idea of its frame is brought
    // up to date only when its client area moves).
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (native->frameMargins().isNull()) {
            return std::nullopt;
        }
        return Remembered(native->frameMargins());
    }
    if (const std::optional<QMargins> reported = ReportedFrameExtents(native->winId())) {
        return Remembered(*reported);
    }
    if (!WindowPlacesKnown() || !askedCorner) {
        return std::nullopt;
    }
    const std::optional<QPoint> client = FramedClientPlace(native->winId());
    if (!client) {
        return std::nullopt;
    }
    const QPoint offset = *client - *askedCorner;
    // A title bar at the top, at least as high as a border is wide; any
    // other offset means the window was put elsewhere than asked.
    if (offset.x() < 0 || offset.y() <= 0 || offset.x() > offset.y()) {
        return std::nullopt;
    }
    return Remembered(QMargins(offset.x(), offset.y(), offset.x(), offset.x()));
}

QPoint FrameCorner(const QWidget* window, const QMargins& frame)
{
    const std::optional<QPoint> client = window->isVisible() && window->windowHandle() != nullptr
                                             ? FramedClientPlace(window->winId())
                                             : std::nullopt;
    return client.value_or(window->geometry().topLeft()) - QPoint(frame.left(), frame.top());
}

void MoveFrameTo(QWidget* window, QPoint corner, const QMargins& frame)
{
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(corner);
        return;
    }
    // A move of an existing window keeps the widget's own idea of its
    // frame, which may be out of date: taken out again.
    const QPoint widgetFrame = window->geometry().topLeft() - window->pos();
    window->move(corner + QPoint(frame.left(), frame.top()) - widgetFrame);
}

}  // namespace zelvik
