// The game under the window managers of the big desktops (GNOME's mutter
// with the game on XWayland, KDE's KWin, Xfce's xfwm4) and weston with two
// outputs: the whole window on a monitor, its boxes framed and movable,
// minimize and pause, and the stored block size kept.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "E2eSession.h"
#include "RealDesktop.h"

namespace {
// Named apart: the tests are built as one unit.
namespace real_desktop {

using e2e::DesktopKind;
using e2e::RealDesktop;

QByteArray StoredSettingsOf(const e2e::Session& session)
{
    QFile file(session.Folder() + QStringLiteral("/Zelvik.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Settings(QPoint place, int blockSize)
{
    return "[Options]\nLeft=" + QByteArray::number(place.x()) + "\nTop=" + QByteArray::number(place.y()) +
           "\nBlockSize=" + QByteArray::number(blockSize) + "\n";
}

std::string Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The game's main window once the window manager has framed it and it has
// stopped moving.
struct Framed {
    QString Window;
    QRect Client;
    QMargins Frame;
    QRect Outer() const { return Client.marginsAdded(Frame); }
};

// With DONE given, until that holds too: a desktop that refuses to move a
// shown window (weston's) leaves the game to lay it out a second time, a
// moment after its first look.
std::optional<Framed> WaitFramed(const RealDesktop& desktop, const e2e::Session& session,
                                 const std::function<bool(const Framed&)>& done = {})
{
    Framed framed;
    std::optional<QMargins> frame;
    int still = 0;
    const bool settled = e2e::WaitUntil(
        [&] {
            if (framed.Window.isEmpty()) {
                framed.Window = desktop.GameWindow(session.ProcessId());
                return false;
            }
            const QRect before = framed.Client;
            framed.Client = desktop.ClientRect(framed.Window);
            frame = desktop.FrameExtents(framed.Window);
            still = frame.has_value() && framed.Client == before ? still + 1 : 0;
            if (still < 3) {
                return false;
            }
            framed.Frame = *frame;
            return !done || done(framed);
        },
        15000);
    if (!frame.has_value() || (!settled && still < 3)) {
        return std::nullopt;
    }
    framed.Frame = *frame;
    return framed;
}

// The block size a client area of this size shows: 10 S + 86 wide, 23 S +
// 17 high with the pointer bar; 0 when it is no such size.
int BlockSizeOf(QSize client)
{
    const int s = (client.width() - 86) / 10;
    return client == QSize(10 * s + 86, 23 * s + 17) ? s : 0;
}

// The largest block size up to the stored one whose window, frame included,
// fits the area.
int LargestFitting(int stored, const QMargins& frame, const QRect& area)
{
    int s = stored;
    while (s > 15 && (10 * s + 86 + frame.left() + frame.right() > area.width() ||
                      23 * s + 17 + frame.top() + frame.bottom() > area.height())) {
        --s;
    }
    return s;
}

// Where a window may stand on a monitor: the monitor, within the work area
// where the desktop publishes one.
QRect UsableArea(const RealDesktop& desktop, const QRect& monitor)
{
    const QRect work = desktop.WorkArea();
    return work.isEmpty() ? monitor : monitor.intersected(work);
}

// The window, frame included, and the well's floor (23 S + 10 pixels below
// the client's top) within the area.
::testing::AssertionResult WholeGameIn(const Framed& framed, const QRect& area, int blockSize)
{
    const QRect outer = framed.Outer();
    const int floor = framed.Client.y() + 23 * blockSize + 10 - 1;
    if (!area.contains(outer) || floor > area.bottom()) {
        return ::testing::AssertionFailure() << "frame " << Text(outer) << " (client " << Text(framed.Client)
                                             << ", frame left " << framed.Frame.left() << " top " << framed.Frame.top()
                                             << " right " << framed.Frame.right() << " bottom " << framed.Frame.bottom()
                                             << "), the well's floor at y " << floor << ", on the area " << Text(area);
    }
    return ::testing::AssertionSuccess();
}

// The well in the game's window: the rectangle of its dark blue around
// the middle of the first column that shows at least 200 pixels of it.
QRect WellIn(const QImage& image)
{
    const QRgb well = qRgb(0, 0, 128);
    for (int x = 0; x < image.width(); x += 2) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = image.pixel(x, y) == well ? run + 1 : 0;
            if (run >= 200) {
                const QPoint inside(x + 4, y - run / 2);
                int left = inside.x(), right = inside.x(), top = inside.y(), bottom = inside.y();
                while (left > 0 && image.pixel(left - 1, inside.y()) == well)
                    --left;
                while (right + 1 < image.width() && image.pixel(right + 1, inside.y()) == well)
                    ++right;
                while (top > 0 && image.pixel(inside.x(), top - 1) == well)
                    --top;
                while (bottom + 1 < image.height() && image.pixel(inside.x(), bottom + 1) == well)
                    ++bottom;
                return QRect(QPoint(left, top), QPoint(right, bottom));
            }
        }
    }
    return {};
}

// The topmost row of the well that shows something other than the well's
// colour (the figure), or -1 while it is empty.
int FigureTop(const QImage& image, const QRect& well)
{
    if (image.isNull()) {
        return -1;
    }
    for (int y = well.top(); y <= well.bottom(); ++y) {
        for (int x = well.left(); x <= well.right(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 128)) {
                return y - well.top();
            }
        }
    }
    return -1;
}

// A desktop of its own for each test, with one laptop monitor, and a game
// that starts on it with block size 32 stored (too large for it).
class OneLaptopMonitor : public ::testing::TestWithParam<DesktopKind> {
protected:
    void SetUp() override
    {
        desktop.emplace(GetParam(), QList<QSize>{QSize(1366, 768)});
        ASSERT_TRUE(desktop->Ready()) << desktop->Problem().toStdString() << desktop->Evidence(QStringLiteral("start"));
        desktop->Enter(session);
        session.WriteFile(QStringLiteral("Zelvik.ini"), Settings(QPoint(1, 1), 32));
        ASSERT_TRUE(session.Launch());
        const std::optional<Framed> found = WaitFramed(*desktop, session);
        ASSERT_TRUE(found.has_value()) << "awaited the game's framed main window, settled, on "
                                       << desktop->Display().toStdString()
                                       << desktop->Evidence(QStringLiteral("no-window"));
        game = *found;
        blockSize = BlockSizeOf(game.Client.size());
        ASSERT_NE(blockSize, 0) << "a client area of " << Text(game.Client) << " is no window of the game";
    }

    std::string Evidence(const char* what) const { return desktop->Evidence(QLatin1String(what), game.Window); }

    // Waits for the well drawn empty, as at the start, and gives its rectangle.
    QRect EmptyWell() const
    {
        QRect well;
        e2e::WaitUntil(
            [&] {
                const QImage image = desktop->Grab(game.Window);
                well = WellIn(image);
                return !well.isEmpty() && FigureTop(image, well) == -1;
            },
            5000);
        return well;
    }

    // Whether the figure falls: shown in the well, then lower within the time.
    ::testing::AssertionResult Falls(const QRect& well, int timeoutMs = 5000) const
    {
        int first = -1;
        int now = -1;
        e2e::WaitUntil([&] { return (first = FigureTop(desktop->Grab(game.Window), well)) >= 0; }, timeoutMs);
        if (first < 0) {
            return ::testing::AssertionFailure()
                   << "awaited a figure in the well, it stayed empty" << Evidence("empty");
        }
        if (!e2e::WaitUntil([&] { return (now = FigureTop(desktop->Grab(game.Window), well)) > first; }, timeoutMs)) {
            return ::testing::AssertionFailure() << "awaited the figure lower than row " << first << " of the well, it"
                                                 << " stood at " << now << Evidence("not-falling");
        }
        return ::testing::AssertionSuccess();
    }

    // A box of the game with this title, once it is framed; empty when it
    // never came.
    QString FramedBox(const QString& title) const
    {
        QString box;
        e2e::WaitUntil(
            [&] {
                box = desktop->Window(session.ProcessId(), title);
                return !box.isEmpty() && desktop->FrameExtents(box).has_value();
            },
            10000);
        return box;
    }

    // A box carries a frame with a caption and a title bar that moves it.
    ::testing::AssertionResult FramedAndMovable(const QString& box) const
    {
        const std::optional<QMargins> frame = desktop->FrameExtents(box);
        if (!frame || frame->top() <= 0) {
            return ::testing::AssertionFailure()
                   << "awaited a frame with a caption, saw "
                   << (frame ? "a frame " + std::to_string(frame->top()) + " px high at the top" : std::string("none"))
                   << Evidence("no-caption");
        }
        const QRect before = desktop->ClientRect(box);
        const QPoint offset(-60, 40);
        if (!desktop->DragTitleBar(box, offset)) {
            return ::testing::AssertionFailure()
                   << "the pointer never stood on the box's title bar" << Evidence("drag");
        }
        QRect after;
        if (!e2e::WaitUntil([&] { return (after = desktop->ClientRect(box)) == before.translated(offset); }, 3000)) {
            return ::testing::AssertionFailure()
                   << "awaited the box dragged from " << Text(before) << " to " << Text(before.translated(offset))
                   << ", it stood at " << Text(after) << "; the move it allows: "
                   << desktop->AtomProperty(box, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                          .join(QLatin1Char(' '))
                          .toStdString()
                   << Evidence("not-moved");
        }
        return ::testing::AssertionSuccess();
    }

    // Whether the well shows the same for this long.
    bool StandsStill(const QRect& well, int ms) const
    {
        const QImage first = desktop->Grab(game.Window).copy(well);
        return !e2e::WaitUntil([&] { return desktop->Grab(game.Window).copy(well) != first; }, ms);
    }

    // A window manager goes by the first type it knows: a toolbar gets no
    // caption on some desktops.
    ::testing::AssertionResult NoToolbar(const QString& box) const
    {
        const QStringList types = desktop->AtomProperty(box, QStringLiteral("_NET_WM_WINDOW_TYPE"));
        if (types.value(0) == QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR")) {
            return ::testing::AssertionFailure() << "the box is typed " << types.join(QLatin1Char(' ')).toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    QString WindowState() const
    {
        const QString state = desktop->Run(QStringLiteral("xprop"),
                                           {QStringLiteral("-id"), game.Window, QStringLiteral("WM_STATE")});
        for (const char* name : {"Normal", "Iconic"}) {
            if (state.contains(QStringLiteral("window state: ") + QLatin1String(name))) {
                return QLatin1String(name);
            }
        }
        return {};
    }

    std::optional<RealDesktop> desktop;
    e2e::Session session;
    Framed game;
    int blockSize = 0;
};

TEST_P(OneLaptopMonitor, ShowsTheWholeWindowAtTheLargestBlockSizeThatFits)
{
    const QList<QRect> monitors = desktop->Monitors();
    ASSERT_EQ(monitors.size(), 1);
    const QRect area = UsableArea(*desktop, monitors.first());
    EXPECT_TRUE(WholeGameIn(game, area, blockSize)) << Evidence("not-whole");
    EXPECT_LT(blockSize, 32) << "laid out at the stored size, which this monitor cannot hold";
    EXPECT_EQ(blockSize, LargestFitting(32, game.Frame, area))
        << "frame top " << game.Frame.top() << " bottom " << game.Frame.bottom() << " on " << Text(area);
}

TEST_P(OneLaptopMonitor, TheQuitQuestionIsAFramedMovableBoxAndNoPlaysOn)
{
    const QRect well = EmptyWell();
    ASSERT_FALSE(well.isEmpty()) << "awaited the empty well" << Evidence("no-well");
    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+s"))) << "the game never got the keyboard";
    ASSERT_TRUE(Falls(well));

    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+c")));
    const QString box = FramedBox(QStringLiteral("Confirm"));
    ASSERT_FALSE(box.isEmpty()) << "awaited a framed \"Confirm\" box" << Evidence("no-confirm");
    EXPECT_TRUE(NoToolbar(box));
    EXPECT_TRUE(FramedAndMovable(box));

    ASSERT_TRUE(desktop->Key(box, QStringLiteral("alt+n")));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return desktop->Window(session.ProcessId(), QStringLiteral("Confirm")).isEmpty(); }, 5000))
        << "the box stayed after No" << Evidence("confirm-stayed");
    EXPECT_TRUE(session.Running());
    EXPECT_TRUE(Falls(well));
}

TEST_P(OneLaptopMonitor, AMinimizePausesAndTheGameStaysPausedUntilF3)
{
    const QRect well = EmptyWell();
    ASSERT_FALSE(well.isEmpty()) << "awaited the empty well" << Evidence("no-well");
    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+s")));
    ASSERT_TRUE(Falls(well));

    desktop->Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), game.Window});
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowState() == QStringLiteral("Iconic"); }, 5000))
        << "awaited the window minimized, its state: " << WindowState().toStdString() << Evidence("not-minimized");
    desktop->Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), game.Window});
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowState() == QStringLiteral("Normal"); }, 5000))
        << "awaited the window restored, its state: " << WindowState().toStdString() << Evidence("not-restored");

    // Paused: the well shows the same over two seconds, longer than a
    // row's fall at the first level.
    QImage shown;
    ASSERT_TRUE(e2e::WaitUntil([&] { return FigureTop(shown = desktop->Grab(game.Window), well) >= 0; }, 5000))
        << "awaited the figure shown again after the restore" << Evidence("restored");
    QElapsedTimer watched;
    watched.start();
    EXPECT_TRUE(StandsStill(well, 2000)) << "the well changed " << watched.elapsed()
                                         << " ms after the restore: not paused" << Evidence("not-paused");

    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("F3")));
    EXPECT_TRUE(Falls(well));
}

TEST_P(OneLaptopMonitor, APausedGameClosesWithoutAQuestionAndKeepsTheStoredBlockSize)
{
    const QRect well = EmptyWell();
    ASSERT_FALSE(well.isEmpty()) << "awaited the empty well" << Evidence("no-well");
    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+s")));
    ASSERT_TRUE(Falls(well));
    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("F3")));
    // Paused once the well stands still for longer than a row's fall.
    ASSERT_TRUE(e2e::WaitUntil([&] { return StandsStill(well, 1500); }, 5000)) << "F3 did not pause" << Evidence("f3");

    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+c")));
    EXPECT_TRUE(session.WaitForExit(10000))
        << "awaited the game's exit, it still runs; a box \"Confirm\": "
        << desktop->Window(session.ProcessId(), QStringLiteral("Confirm")).toStdString() << Evidence("no-exit");
    const QByteArray ini = StoredSettingsOf(session);
    EXPECT_TRUE(ini.contains("BlockSize=32\n")) << ini.toStdString();
}

TEST_P(OneLaptopMonitor, TheOptionsAreAFramedMovableBoxThatEscapeCloses)
{
    ASSERT_TRUE(desktop->Key(game.Window, QStringLiteral("alt+o")));
    const QString box = FramedBox(QStringLiteral("Options"));
    ASSERT_FALSE(box.isEmpty()) << "awaited a framed \"Options\" box" << Evidence("no-options");
    EXPECT_TRUE(NoToolbar(box));
    EXPECT_TRUE(FramedAndMovable(box));
    ASSERT_TRUE(desktop->Key(box, QStringLiteral("Escape")));
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return desktop->Window(session.ProcessId(), QStringLiteral("Options")).isEmpty(); }, 5000))
        << "the Options stayed after Escape" << Evidence("options-stayed");
}

INSTANTIATE_TEST_SUITE_P(RealDesktop, OneLaptopMonitor,
                         ::testing::Values(DesktopKind::Gnome, DesktopKind::Kde, DesktopKind::Xfce),
                         [](const ::testing::TestParamInfo<DesktopKind>& info) {
                             return std::string(e2e::NameOf(info.param));
                         });

struct TwoMonitorCase {
    const char* Name;
    DesktopKind Kind;
    QPoint StoredPlace;
    int Monitor;    // the one the window must be on; -1: any
    int BlockSize;  // the one it must show; 0: the largest that fits
    // The desktop moves no shown window (weston): the largest that fits
    // from where the frame stands is the one to show.
    bool Unmoved = false;
};

// Failures name the case, not its bytes.
void PrintTo(const TwoMonitorCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TwoMonitors : public ::testing::TestWithParam<TwoMonitorCase> {};

// A large monitor and a laptop's to its right, block size 32 stored.
TEST_P(TwoMonitors, ShowTheWholeWindowOnOneMonitorAtTheLargestBlockSizeThatFits)
{
    const TwoMonitorCase& c = GetParam();
    const RealDesktop desktop(c.Kind, {QSize(1920, 1080), QSize(1366, 768)});
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString() << desktop.Evidence(QStringLiteral("start"));
    const QList<QRect> monitors = desktop.Monitors();
    ASSERT_EQ(monitors.size(), 2);
    ASSERT_EQ(monitors[0], QRect(0, 0, 1920, 1080));
    ASSERT_EQ(monitors[1], QRect(1920, 0, 1366, 768));
    e2e::Session session;
    desktop.Enter(session);
    session.WriteFile(QStringLiteral("Zelvik.ini"), Settings(c.StoredPlace, 32));
    ASSERT_TRUE(session.Launch());
    // Settled, and whole on a monitor, or as it stands after 15 s.
    const auto wholeOnAMonitor = [&](const Framed& framed) {
        return std::any_of(monitors.cbegin(), monitors.cend(),
                           [&](const QRect& monitor) { return UsableArea(desktop, monitor).contains(framed.Outer()); });
    };
    const std::optional<Framed> game = WaitFramed(desktop, session, wholeOnAMonitor);
    ASSERT_TRUE(game.has_value()) << "awaited the game's framed main window, settled"
                                  << desktop.Evidence(QStringLiteral("no-window"));
    const int blockSize = BlockSizeOf(game->Client.size());
    ASSERT_NE(blockSize, 0) << "a client area of " << Text(game->Client) << " is no window of the game";

    int on = -1;
    for (int i = 0; i < monitors.size(); ++i) {
        if (UsableArea(desktop, monitors[i]).contains(game->Outer())) {
            on = i;
        }
    }
    // Off both: judged on the monitor that holds the most of it.
    int most = 0;
    for (int i = 1; i < monitors.size(); ++i) {
        const QRect a = monitors[i].intersected(game->Outer()), b = monitors[most].intersected(game->Outer());
        if (a.width() * a.height() > b.width() * b.height()) {
            most = i;
        }
    }
    const int expected = c.Monitor >= 0 ? c.Monitor : (on >= 0 ? on : most);
    const QRect area = UsableArea(desktop, monitors[expected]);
    EXPECT_TRUE(WholeGameIn(*game, area, blockSize))
        << "(monitor " << expected << ")" << desktop.Evidence(QStringLiteral("not-whole"), game->Window);
    if (c.BlockSize != 0) {
        EXPECT_EQ(blockSize, c.BlockSize);
        EXPECT_EQ(game->Client.size(), QSize(406, 753));
    } else {
        const QRect reach = c.Unmoved ? QRect(game->Outer().topLeft(), area.bottomRight()) : area;
        EXPECT_EQ(blockSize, LargestFitting(32, game->Frame, reach))
            << "frame top " << game->Frame.top() << " bottom " << game->Frame.bottom() << " on " << Text(reach);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealDesktop, TwoMonitors,
    ::testing::Values(TwoMonitorCase{"GnomeStoredOnTheSmall", DesktopKind::Gnome, QPoint(1921, 1), 1, 0},
                      TwoMonitorCase{"GnomeStoredOnTheLarge", DesktopKind::Gnome, QPoint(1, 1), 0, 32},
                      TwoMonitorCase{"GnomeStoredOffBoth", DesktopKind::Gnome, QPoint(5000, 3000), -1, 0},
                      TwoMonitorCase{"WestonStoredOnTheSmall", DesktopKind::Weston, QPoint(1921, 1), 1, 0},
                      TwoMonitorCase{"WestonStoredOnTheLarge", DesktopKind::Weston, QPoint(1, 1), 0, 32},
                      TwoMonitorCase{"WestonStoredOffBoth", DesktopKind::Weston, QPoint(5000, 3000), -1, 0, true}),
    [](const ::testing::TestParamInfo<TwoMonitorCase>& info) { return std::string(info.param.Name); });

// A monitor taken away while the game runs (a laptop taken off its dock):
// the window comes whole onto the monitor left, laid out for it, and a
// paused game stays paused until F3.
TEST(MonitorTakenAway, BringsTheWindowWholeOntoTheMonitorLeftAndTheGameStaysAsItWas)
{
    const RealDesktop desktop(DesktopKind::Xfce, {QSize(2646, 1080)});
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString() << desktop.Evidence(QStringLiteral("start"));
    // The one screen as two monitors: a large one (the screen's own output)
    // and a laptop's to its right.
    const QRect large(0, 0, 1280, 1080);
    const QRect laptop(1280, 0, 1366, 768);
    desktop.Run(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), QStringLiteral("large"),
                                           QStringLiteral("1280/300x1080/300+0+0"), QStringLiteral("screen")});
    desktop.Run(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), QStringLiteral("laptop"),
                                           QStringLiteral("1366/300x768/200+1280+0"), QStringLiteral("none")});
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            return desktop.Monitors() == QList<QRect>{large, laptop};
        },
        5000))
        << "awaited the two monitors";
    e2e::Session session;
    desktop.Enter(session);
    session.WriteFile(QStringLiteral("Zelvik.ini"), Settings(QPoint(1300, 1), 32));
    ASSERT_TRUE(session.Launch());
    const auto wholeOn = [&](const QRect& monitor) {
        return
            [&desktop, monitor](const Framed& framed) { return UsableArea(desktop, monitor).contains(framed.Outer()); };
    };
    const std::optional<Framed> before = WaitFramed(desktop, session, wholeOn(laptop));
    ASSERT_TRUE(before.has_value()) << "awaited the game's window on the laptop's monitor"
                                    << desktop.Evidence(QStringLiteral("no-window"));
    ASSERT_TRUE(UsableArea(desktop, laptop).contains(before->Outer())) << Text(before->Outer());
    ASSERT_LT(BlockSizeOf(before->Client.size()), 32) << "the laptop's monitor held block size 32";

    // A game, paused: the window shows the same over two seconds.
    const auto shown = [&] { return desktop.Grab(before->Window); };
    const auto changes = [&](int ms) {
        const QImage first = shown();
        return e2e::WaitUntil([&] { return shown() != first; }, ms);
    };
    ASSERT_TRUE(desktop.Key(before->Window, QStringLiteral("alt+s")));
    ASSERT_TRUE(changes(5000)) << "awaited the game to start" << desktop.Evidence(QStringLiteral("not-started"));
    ASSERT_TRUE(desktop.Key(before->Window, QStringLiteral("F3")));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !changes(1500); }, 5000))
        << "awaited the game paused" << desktop.Evidence(QStringLiteral("not-paused"));

    desktop.Run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("laptop")});
    ASSERT_TRUE(e2e::WaitUntil([&] { return desktop.Monitors() == QList<QRect>{large}; }, 5000))
        << "awaited the laptop's monitor gone";
    const std::optional<Framed> after = WaitFramed(desktop, session, wholeOn(large));
    ASSERT_TRUE(after.has_value()) << "awaited the game's window, settled";
    const QRect area = UsableArea(desktop, large);
    const int blockSize = BlockSizeOf(after->Client.size());
    EXPECT_TRUE(WholeGameIn(*after, area, blockSize)) << desktop.Evidence(QStringLiteral("not-whole"), after->Window);
    EXPECT_EQ(blockSize, LargestFitting(32, after->Frame, area));

    EXPECT_FALSE(changes(2000)) << "the paused game went on" << desktop.Evidence(QStringLiteral("went-on"));
    ASSERT_TRUE(desktop.Key(after->Window, QStringLiteral("F3")));
    EXPECT_TRUE(changes(5000)) << "the game did not go on after F3" << desktop.Evidence(QStringLiteral("stuck"));
}

}  // namespace real_desktop
}  // namespace
