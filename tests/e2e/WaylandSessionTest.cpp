// The game in a Wayland session (weston with XWayland): the platform it
// picks by itself, and native Wayland when the player chooses it.
#include <gtest/gtest.h>
#include <QFile>

#include "DesktopHelpers.h"
#include "E2eSession.h"
#include "OwnXvfb.h"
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
    const QStringList ids = e2e::RunOn(weston.XDisplay(), QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(session.ProcessId()),
                                        QStringLiteral("--name"), QStringLiteral("^Zelvik '2000$")})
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
        return ::testing::AssertionFailure()
               << "awaited weston's keyboard with the game, saw: " << weston.Evidence(QStringLiteral("keyboard"));
    }
    if (!weston.Key(QStringLiteral("alt+c"))) {
        return ::testing::AssertionFailure() << "weston's output window lost the outer display's keyboard"
                                             << weston.Evidence(QStringLiteral("output-focus"));
    }
    if (!session.WaitForExit(10000)) {
        return ::testing::AssertionFailure()
               << "awaited the game's exit after Alt+C, it still runs" << weston.Evidence(QStringLiteral("alt-c"));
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

// The well's rectangle in weston's output, found from a point inside it
// where the well shows its own colour all round, or empty.
QRect WellAround(const QImage& output, QPoint inside)
{
    const QRgb well = qRgb(0, 0, 128);
    if (inside.isNull() || output.pixel(inside) != well) {
        return {};
    }
    int left = inside.x(), right = inside.x(), top = inside.y(), bottom = inside.y();
    while (left > 0 && output.pixel(left - 1, inside.y()) == well)
        --left;
    while (right + 1 < output.width() && output.pixel(right + 1, inside.y()) == well)
        ++right;
    while (top > 0 && output.pixel(left, top - 1) == well)
        --top;
    while (bottom + 1 < output.height() && output.pixel(left, bottom + 1) == well)
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether anything but the well's colour shows in the well: a figure.
bool FigureIn(const QImage& well)
{
    for (int y = 0; y < well.height(); ++y) {
        for (int x = 0; x < well.width(); ++x) {
            if (well.pixel(x, y) != qRgb(0, 0, 128)) {
                return true;
            }
        }
    }
    return false;
}

// A weston session of its own for each test, and a game that starts in it.
class WaylandSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(weston.Ready()) << "awaited weston with XWayland and its output window"
                                    << weston.Evidence(QStringLiteral("start"));
        weston.Enter(session);
    }

    void ChooseNativeWayland() { session.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland")); }

    const e2e::WestonSession weston;
    e2e::Session session;
};

TEST_F(WaylandSession, WithoutAChosenPlatformTheGameRunsOnX11AndKeepsItsPlace)
{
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

TEST_F(WaylandSession, NativeWaylandChosenClosesLeavingTheStoredPlace)
{
    ChooseNativeWayland();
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

TEST_F(WaylandSession, NativeWaylandNoToTheQuitQuestionLeavesTheGameRunning)
{
    ChooseNativeWayland();
    ASSERT_TRUE(session.Launch());
    QPoint inside;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(inside = WellIn(weston.Grab())).isNull(); }, 15000))
        << "awaited the well in weston's output" << weston.Evidence(QStringLiteral("well"));
    ASSERT_TRUE(weston.WaitForGameKeyboard())
        << "awaited weston's keyboard with the game" << weston.Evidence(QStringLiteral("keyboard"));

    // A game starts: a figure shows in the well, which the start cleared.
    ASSERT_TRUE(weston.Key(QStringLiteral("alt+s"))) << weston.Evidence(QStringLiteral("alt-s"));
    QRect well;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            const QImage output = weston.Grab();
            well = WellAround(output, inside);
            return !well.isEmpty() && well.height() >= 300 && FigureIn(output.copy(well));
        },
        5000))
        << "awaited a figure in the well after Alt+S" << weston.Evidence(QStringLiteral("start-game"));

    ASSERT_TRUE(weston.Key(QStringLiteral("alt+c"))) << weston.Evidence(QStringLiteral("alt-c"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return weston.GameWindowHasKeyboard(QStringLiteral("Confirm")); }, 10000))
        << "awaited the quit question with weston's keyboard" << weston.Evidence(QStringLiteral("question"));
    ASSERT_TRUE(weston.Key(QStringLiteral("Escape"))) << weston.Evidence(QStringLiteral("no"));  // No
    ASSERT_TRUE(e2e::WaitUntil([&] { return weston.GameWindowHasKeyboard(QStringLiteral("Zelvik '2000")); }, 10000))
        << "awaited the game's window with weston's keyboard after No" << weston.Evidence(QStringLiteral("after-no"));
    EXPECT_TRUE(session.Running()) << "No closed the game";

    // Still running: the well changes by itself (the figure falls, or lands
    // and the next one comes); a paused game shows the same well.
    const QImage before = weston.Grab().copy(well);
    EXPECT_TRUE(e2e::WaitUntil([&] { return weston.Grab().copy(well) != before; }, 4000))
        << "the well stood still for 4 s after No" << weston.Evidence(QStringLiteral("still"));
}

struct SocketOnlyCase {
    const char* Name;
    bool StaleXDisplay;  // DISPLAY names a display nobody serves; otherwise it is unset
};

// Failures name the case, not its bytes.
void PrintTo(const SocketOnlyCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WaylandSocketOnly : public WaylandSession, public ::testing::WithParamInterface<SocketOnlyCase> {};

// A session that names neither its Wayland display nor its kind, with no X
// display that answers: only the compositor's socket where Wayland programs
// look for it first. The game runs there, on Wayland, rather than end.
TEST_P(WaylandSocketOnly, TheGameRunsOnWaylandWhereNoXDisplayAnswers)
{
    ASSERT_TRUE(QFile::link(weston.SocketPath(), weston.RuntimeFolder() + QStringLiteral("/wayland-0")));
    session.UnsetEnvironment(QStringLiteral("WAYLAND_DISPLAY"));
    session.UnsetEnvironment(QStringLiteral("XDG_SESSION_TYPE"));
    const e2e::UnservedDisplay unserved(e2e::FirstUnservedDisplay, e2e::UnservedDisplays);
    if (GetParam().StaleXDisplay) {
        ASSERT_FALSE(unserved.Name().isEmpty()) << "no display number could be held unserved";
        session.SetEnvironment(QStringLiteral("DISPLAY"), unserved.Name());
    } else {
        session.UnsetEnvironment(QStringLiteral("DISPLAY"));
    }
    ASSERT_TRUE(session.Launch());
    ASSERT_TRUE(e2e::WaitUntil([&] { return !WellIn(weston.Grab()).isNull() || !session.Running(); }, 15000))
        << "awaited the well in weston's output" << weston.Evidence(QStringLiteral("well"));
    ASSERT_TRUE(session.Running()) << "the game ended" << weston.Evidence(QStringLiteral("ended"));
    EXPECT_TRUE(GameWindowOnX(weston, session).isEmpty()) << "the game ran on X11";
    ASSERT_TRUE(CloseWithAltC(weston, session));
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandSocketOnly,
                         ::testing::Values(SocketOnlyCase{"NoXDisplay", false}, SocketOnlyCase{"StaleXDisplay", true}),
                         [](const ::testing::TestParamInfo<SocketOnlyCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
