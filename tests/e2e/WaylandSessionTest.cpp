// The game in a Wayland session (weston with XWayland): the platform it
// picks by itself, and native Wayland when the player chooses it.
#include <QFile>
#include <gtest/gtest.h>

#include "DesktopHelpers.h"
#include "E2eSession.h"
#include "WestonSession.h"

namespace {

QByteArray IniIn(const e2e::Session& session)
{
    QFile file(session.Folder() + QStringLiteral("/Zelvik.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The game's main window on the session's X display, or empty.
QString GameWindowOnX(const e2e::WestonSession& weston, const e2e::Session& session)
{
    const QStringList ids =
        e2e::RunOn(weston.XDisplay(), QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(session.ProcessId()), QStringLiteral("--name"), QStringLiteral("^Zelvik '2000$")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // Not the splash, and not a window that is gone before it is read.
        const int width = ClientRect(id, weston.XDisplay()).width();
        if (width > 0 && width != 406) {
            return id;
        }
    }
    return {};
}

// Alt+C typed into the session once the game has weston's keyboard (on
// X11, XWINDOW is the game's window there); the game, idle, closes at once.
::testing::AssertionResult CloseWithAltC(const e2e::WestonSession& weston, e2e::Session& session,
                                         const QString& xWindow = {})
{
    if (!weston.WaitForGameKeyboard(xWindow)) {
        return ::testing::AssertionFailure() << "awaited weston's keyboard with the game, saw: "
                                             << weston.Evidence(QStringLiteral("keyboard"));
    }
    if (!weston.Key(QStringLiteral("alt+c"))) {
        return ::testing::AssertionFailure() << "weston's output window lost the outer display's keyboard"
                                             << weston.Evidence(QStringLiteral("output-focus"));
    }
    if (!session.WaitForExit(10000)) {
        return ::testing::AssertionFailure() << "awaited the game's exit after Alt+C, it still runs"
                                             << weston.Evidence(QStringLiteral("alt-c"));
    }
    return ::testing::AssertionSuccess();
}

// Where weston's output shows the game's well: the middle of the first
// column of at least 300 pixels of the well's dark blue (the title picture
// is 100 pixels high), or null.
QPoint WellIn(const QImage& output)
{
    for (int x = 0; x < output.width(); x += 4) {
        int run = 0;
        for (int y = 0; y < output.height(); ++y) {
            run = output.pixel(x, y) == qRgb(0, 0, 128) ? run + 1 : 0;
            if (run >= 300) {
                return {x, y - run / 2};
            }
        }
    }
    return {};
}

TEST(WaylandSession, WithoutAChosenPlatformTheGameRunsOnX11AndKeepsItsPlace)
{
    const e2e::WestonSession weston;
    ASSERT_TRUE(weston.Ready()) << "awaited weston with XWayland and its output window" << weston.Evidence(QStringLiteral("start"));
    e2e::Session session;
    weston.Enter(session);
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=300\nTop=200\n");
    QRect first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(session.Launch());
        QString window;
        // On X11: the window is one of the XWayland display's.
        ASSERT_TRUE(e2e::WaitUntil([&] { return !(window = GameWindowOnX(weston, session)).isEmpty(); }, 15000))
            << "awaited the game's main window on XWayland" << weston.Evidence(QStringLiteral("x11-window"));
        // Where the player sees it: in weston's output, at the place stored.
        ASSERT_TRUE(e2e::WaitUntil([&] { return !WellIn(weston.Grab()).isNull(); }, 10000))
            << "awaited the well in weston's output" << weston.Evidence(QStringLiteral("well"));
        const QRect client = ClientRect(window, weston.XDisplay());
        if (run == 1) {
            first = client;
            EXPECT_GE(client.x(), 300);
            EXPECT_GE(client.y(), 200);
            EXPECT_LT(client.x(), 300 + 20);
            EXPECT_LT(client.y(), 200 + 60);
        }
        EXPECT_EQ(client, first);
        ASSERT_TRUE(CloseWithAltC(weston, session, window));
        const QByteArray ini = IniIn(session);
        EXPECT_TRUE(ini.contains("Left=300\n") && ini.contains("Top=200\n")) << ini.toStdString();
    }
}

TEST(WaylandSession, NativeWaylandChosenClosesLeavingTheStoredPlace)
{
    const e2e::WestonSession weston;
    ASSERT_TRUE(weston.Ready()) << "awaited weston with XWayland and its output window" << weston.Evidence(QStringLiteral("start"));
    e2e::Session session;
    weston.Enter(session);
    session.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=300\nTop=200\n");
    ASSERT_TRUE(session.Launch());
    ASSERT_TRUE(e2e::WaitUntil([&] { return !WellIn(weston.Grab()).isNull(); }, 15000))
        << "awaited the well in weston's output" << weston.Evidence(QStringLiteral("well"));
    EXPECT_TRUE(GameWindowOnX(weston, session).isEmpty()) << "the game ran on X11";
    ASSERT_TRUE(CloseWithAltC(weston, session));
    const QByteArray ini = IniIn(session);
    // Written at the close (the rest of the settings are there now), the
    // place as it was.
    EXPECT_TRUE(ini.contains("Level=")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Left=300\n") && ini.contains("Top=200\n")) << ini.toStdString();
}

}  // namespace
