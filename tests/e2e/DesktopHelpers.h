// The desktop around the game in end-to-end tests: a window manager and a
// notification area that live as long as a test, and what they show.
#pragma once

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWindow>
#include <memory>
#include <optional>

#include "E2eSession.h"

namespace {

// A helper program of the desktop (window manager, notification area) that
// lives as long as the test.
class Helper {
public:
    // Waits until it is ready: a window of the given class is there, or, for
    // the window manager (no class), it frames windows.
    Helper(const QString& program, const QStringList& arguments, const QString& windowClass = {})
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        process_.waitForStarted(5000);
        if (windowClass.isEmpty()) {
            // The window manager's mark on the root window comes before it
            // frames windows, and one left by the last test's window manager
            // may still stand there; a window of the test's own that gets a
            // frame shows that this one manages windows.
            QWindow probe;
            probe.resize(40, 40);
            probe.show();
            e2e::WaitUntil([&] { return !probe.frameMargins().isNull(); }, 5000);
        } else {
            e2e::WaitUntil(
                [&] {
                    return !e2e::Run(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--class"), windowClass})
                                .isEmpty();
                },
                5000);
        }
    }
    ~Helper()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

private:
    QProcess process_;
};

using e2e::ClientRect;

using e2e::FrameExtents;
using e2e::WorkArea;

inline std::unique_ptr<Helper> WindowManager()
{
    return std::make_unique<Helper>(QStringLiteral("openbox"), QStringList{QStringLiteral("--sm-disable")});
}

inline std::unique_ptr<Helper> NotificationArea()
{
    return std::make_unique<Helper>(
        QStringLiteral("trayer"),
        QStringList{QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                    QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                    QStringLiteral("--height"), QStringLiteral("24")},
        QStringLiteral("trayer"));
}

// The window's state as the window manager keeps it: "Normal", "Iconic",
// or empty while it manages none.
inline QString WindowState(const QString& window)
{
    const QString state = e2e::Run(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
    for (const char* name : {"Normal", "Iconic", "Withdrawn"}) {
        if (state.contains(QStringLiteral("window state: ") + QLatin1String(name))) {
            return QLatin1String(name);
        }
    }
    return {};
}

inline bool Visible(const QString& window)
{
    return e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral("^Zelvik '2000$")})
        .split(QLatin1Char('\n'))
        .contains(window);
}

// The tray icon: the game's other small window.
inline QString TrayIcon(const e2e::Session& session, qint64 pid)
{
    const QStringList ids = e2e::Run(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString geometry = e2e::Run(QStringLiteral("xdotool"),
                                          {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        if (id != session.WindowId() && geometry.contains(QStringLiteral("WIDTH=2")) &&
            !geometry.contains(QStringLiteral("WIDTH=246"))) {
            return id;
        }
    }
    return {};
}

// Waits until the game's window is hidden and its tray icon is there;
// gives the icon.
inline QString IconOnceHidden(const e2e::Session& session, const QString& window)
{
    QString icon;
    if (!e2e::WaitUntil([&] { return !Visible(window); }, 5000)) {
        return {};
    }
    e2e::WaitUntil([&] { return !(icon = TrayIcon(session, session.ProcessId())).isEmpty(); }, 5000);
    return icon;
}

// Double-clicks a small window (the tray icon) as the player does; false
// when the pointer did not get there.
[[nodiscard]] inline bool DoubleClick(const QString& window)
{
    return e2e::ClickAt(window, 8, 8, 2);
}

}  // namespace
