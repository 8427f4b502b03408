// The game on a desktop with a window manager, with and without a
// notification area: minimizing, the tray icon, and play from the keyboard.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "DesktopHelpers.h"
#include "E2eSession.h"
#include "WellPixels.h"

namespace {

struct MinimizeWay {
    const char* Name;
    std::function<void(e2e::Session&)> Minimize;
};

// Failures name the case, not its bytes.
void PrintTo(const MinimizeWay& c, std::ostream* os)
{
    *os << c.Name;
}

class MinimizingIntoTheTray : public ::testing::TestWithParam<MinimizeWay> {};

TEST_P(MinimizingIntoTheTray, HidesTheGameWithAnIconThatBringsItBackEveryTime)
{
    const auto wm = WindowManager();
    const auto tray = NotificationArea();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nSysTray=1\n");
    ASSERT_TRUE(session.Start());
    const QString window = session.WindowId();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        GetParam().Minimize(session);
        const QString icon = IconOnceHidden(session, window);
        ASSERT_FALSE(icon.isEmpty());
        // Hidden, not iconified: no task-bar entry is left behind.
        EXPECT_FALSE(e2e::Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")})
                         .contains(QStringLiteral("Iconic")));

        ASSERT_TRUE(DoubleClick(icon)) << "the pointer never stood on the tray icon " << icon.toStdString();
        ASSERT_TRUE(e2e::WaitUntil([&] { return Visible(window); }, 5000));
        EXPECT_TRUE(e2e::WaitUntil([&] { return TrayIcon(session, session.ProcessId()).isEmpty(); }, 5000));
        // Managed again before the next round minimizes it.
        EXPECT_TRUE(e2e::WaitUntil([&] { return WindowState(window) == QStringLiteral("Normal"); }, 5000));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MinimizingIntoTheTray,
    ::testing::Values(
        MinimizeWay{"EscKey", [](e2e::Session& session) { ASSERT_TRUE(session.Key(QStringLiteral("Escape"))); }},
        // As the title bar's button and the task bar do.
        MinimizeWay{"WindowManager",
                    [](e2e::Session& session) {
                        e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), session.WindowId()});
                    }}),
    [](const ::testing::TestParamInfo<MinimizeWay>& info) { return std::string(info.param.Name); });

TEST(Desktop, WithoutANotificationAreaAMinimizedGameStaysReachable)
{
    const auto wm = WindowManager();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nSysTray=1\n");
    ASSERT_TRUE(session.Start());
    const QString window = session.WindowId();

    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), window});
    ASSERT_TRUE(e2e::WaitUntil([&] { return !Visible(window); }, 5000));
    // Minimized on the task bar, not withdrawn: the desktop can bring it back.
    ASSERT_TRUE(e2e::WaitUntil([&] { return WindowState(window) == QStringLiteral("Iconic"); }, 5000));
    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
    EXPECT_TRUE(e2e::WaitUntil([&] { return Visible(window); }, 5000));
}

// Column of the leftmost block in the top four rows, or 0.
int LeftmostColumn(const QImage& image)
{
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 4; ++row) {
            if (image.pixel(5 + (column - 1) * 16 + 8, 6 + (row - 1) * 16 + 8) != qRgb(0, 0, 128)) {
                return column;
            }
        }
    }
    return 0;
}

TEST(Desktop, AltSStartsAGameAndTheArrowKeysMoveTheFigure)
{
    const auto wm = WindowManager();
    e2e::Session session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(e2e::AwaitEmptyWell(session)) << "awaited the empty well after the start";

    ASSERT_TRUE(session.Key(QStringLiteral("alt+s")));
    int column = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (column = LeftmostColumn(session.Grab())) != 0; }, 5000));
    EXPECT_EQ(column, 6);  // a new figure's left column

    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 5; }, 2000));
    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 4; }, 2000));
    ASSERT_TRUE(session.Key(QStringLiteral("Right")));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 5; }, 2000));
}

}  // namespace
