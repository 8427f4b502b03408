#include "ScreenPlacement.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

struct ReachCase {
    const char* Name;
    QRect Frame;
    int TitleHeight;
    QPoint Expected;
};

// Failures name the case, not its bytes.
void PrintTo(const ReachCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Two screens side by side, the right one lower and smaller.
const QList<QRect> Areas = {QRect(0, 0, 1280, 1000), QRect(1280, 200, 800, 600)};

class ReachablePositionTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachablePositionTest, PutsTheWholeFrameOnTheScreenThatHoldsMostOfItsTitleBar)
{
    EXPECT_EQ(ReachablePosition(GetParam().Frame, GetParam().TitleHeight, Areas), GetParam().Expected);
}

// Frames of 248 x 406 have a 20-pixel title bar; 246 x 385 ones have none.
INSTANTIATE_TEST_SUITE_P(
    Places, ReachablePositionTest,
    ::testing::Values(ReachCase{"InsideTheFirstScreen", QRect(300, 200, 248, 406), 20, QPoint(300, 200)},
                      ReachCase{"OnTheSecondScreen", QRect(1500, 300, 248, 406), 20, QPoint(1500, 300)},
                      // 80 pixels of the title bar on the first screen, 168 on the second.
                      ReachCase{"StraddlingBothScreens", QRect(1200, 300, 248, 406), 20, QPoint(1280, 300)},
                      ReachCase{"BottomBelowTheScreen", QRect(300, 800, 248, 406), 20, QPoint(300, 594)},
                      ReachCase{"RightEdgeBeyondTheSecondScreen", QRect(1900, 250, 248, 406), 20, QPoint(1832, 250)},
                      ReachCase{"TitleBarHalfOverTheTopEdge", QRect(10, -10, 248, 406), 20, QPoint(10, 0)},
                      // A place a platform without places once stored: the title bar
                      // above the screen while the rest overlaps it.
                      ReachCase{"TitleBarJustAboveTheTopEdge", QRect(-3, -30, 248, 406), 20, QPoint(0, 0)},
                      ReachCase{"HangingOverTheTopEdge", QRect(10, -300, 248, 406), 20, QPoint(10, 0)},
                      ReachCase{"OnlyTheLowerPartOnTheSecondScreen", QRect(1500, 0, 248, 406), 20, QPoint(1500, 200)},
                      ReachCase{"WithoutTitleBarTheTopRowCounts", QRect(10, -1, 246, 385), 0, QPoint(10, 0)},
                      ReachCase{"WithoutTitleBarTopRowOnTheScreen", QRect(10, 0, 246, 385), 0, QPoint(10, 0)},
                      ReachCase{"AboveTheFirstScreen", QRect(100, -900, 248, 406), 20, QPoint(100, 0)},
                      ReachCase{"BelowBothScreens", QRect(100, 5000, 248, 406), 20, QPoint(100, 594)},
                      ReachCase{"FarRightAndAboveEverything", QRect(5000, -3000, 248, 406), 20, QPoint(1832, 200)},
                      ReachCase{"FarRightOfEverything", QRect(9000, 400, 248, 406), 20, QPoint(1832, 394)},
                      ReachCase{"InTheCornerBetweenTheScreens", QRect(1300, 900, 246, 100), 20, QPoint(1034, 900)},
                      ReachCase{"FarLeftAndAbove", QRect(-5000, -5000, 248, 406), 20, QPoint(0, 0)},
                      // Its left and top edges stay on the screen.
                      ReachCase{"LargerThanTheNearestScreen", QRect(5000, 300, 900, 406), 20, QPoint(1280, 300)},
                      ReachCase{"HigherThanItsScreen", QRect(1500, 300, 248, 700), 20, QPoint(1500, 200)}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.Name); });

TEST(ReachablePosition, WithoutScreensKeepsThePlace)
{
    EXPECT_EQ(ReachablePosition(QRect(-7000, 9000, 246, 385), 20, {}), QPoint(-7000, 9000));
}

struct FactorCase {
    const char* Name;
    const char* Setting;
    const char* Whole;
};

// Failures name the case, not its bytes.
void PrintTo(const FactorCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WholeScaleFactorsTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WholeScaleFactorsTest, RoundsToTheNearestWholeHalvesUpAndNeverBelowOne)
{
    EXPECT_EQ(WholeScaleFactors(GetParam().Setting), QByteArray(GetParam().Whole));
}

INSTANTIATE_TEST_SUITE_P(Settings, WholeScaleFactorsTest,
                         ::testing::Values(FactorCase{"Whole", "2", "2"}, FactorCase{"OneAndAQuarter", "1.25", "1"},
                                           FactorCase{"OneAndAHalf", "1.5", "2"},
                                           FactorCase{"OneAndThreeQuarters", "1.75", "2"},
                                           FactorCase{"TwoAndAHalf", "2.5", "3"}, FactorCase{"BelowOne", "0.5", "1"},
                                           FactorCase{"ListPerScreen", "1.25;2;1.5", "1;2;2"},
                                           FactorCase{"NamedScreens", "DP-1=1.5;HDMI-1=2.25", "DP-1=2;HDMI-1=2"},
                                           FactorCase{"NotANumber", "big", "big"},
                                           // A player's variable may say anything.
                                           FactorCase{"Infinite", "inf", "1"}, FactorCase{"NoNumberAtAll", "nan", "1"},
                                           FactorCase{"Huge", "1e10", "64"}, FactorCase{"Negative", "-3", "1"}),
                         [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.Name); });

struct DesktopCase {
    const char* Name;
    ScaleQuestion Question;
    int Factor;
};

// Failures name the case, not its bytes.
void PrintTo(const DesktopCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WholeScaleFactorTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(WholeScaleFactorTest, IsTheNearestWholeFactorAtWhichTheWindowFitsItsMonitor)
{
    EXPECT_EQ(WholeScaleFactor(GetParam().Question), GetParam().Factor);
}

// A window of 246 x 385 at factor 1 is 492 x 770 at 2 and 738 x 1155 at 3;
// one of 236 x 362 (block size 15 with the pointer) in a frame of 1, 20, 1
// and 1 pixels needs 474 x 745 at 2.
const QSize Design(246, 385);
const QSize Smallest(236, 362);
const QMargins Frame(1, 20, 1, 1);
const QRect Laptop(0, 0, 1280, 800);
// A large monitor on the left, a small one on the right.
const QList<QRect> TwoMonitors{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)};

ScaleQuestion OneScreen(double factor, QSize window, QSize workArea, QMargins frame = {})
{
    return {factor, window, frame, QPoint(1, 1), {}, QRect(QPoint(0, 0), workArea)};
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WholeScaleFactorTest,
    ::testing::Values(
        DesktopCase{"At100", OneScreen(1.0, Design, QSize(1920, 1040)), 1},
        DesktopCase{"At125", OneScreen(1.25, Design, QSize(1920, 1040)), 1},
        DesktopCase{"At150", OneScreen(1.5, Design, QSize(1920, 1040)), 2},
        DesktopCase{"At175", OneScreen(1.75, Design, QSize(1920, 1040)), 2},
        DesktopCase{"At200", OneScreen(2.0, Design, QSize(1920, 1040)), 2},
        DesktopCase{"At250", OneScreen(2.5, Design, QSize(3840, 2120)), 3},
        DesktopCase{"At250OnAScreenTooLowForThree", OneScreen(2.5, Design, QSize(2560, 1100)), 2},
        DesktopCase{"At150OnASmallScreen", OneScreen(1.5, Design, QSize(1366, 740)), 1},
        DesktopCase{"At200ExactlyFitting", OneScreen(2.0, Design, QSize(492, 770)), 2},
        DesktopCase{"At200OnePixelTooNarrow", OneScreen(2.0, Design, QSize(491, 1000)), 1},
        DesktopCase{"SmallerThanTheWindowEvenAtOne", OneScreen(1.0, Design, QSize(200, 300)), 1},
        // The frame counts, in device pixels, never scaled.
        DesktopCase{"At200FrameAndAllFitting", OneScreen(2.0, Smallest, QSize(474, 745), Frame), 2},
        DesktopCase{"At200TheTitleBarTooHigh", OneScreen(2.0, Smallest, QSize(1280, 744), Frame), 1},
        DesktopCase{"At200TheBordersTooWide", OneScreen(2.0, Smallest, QSize(473, 800), Frame), 1},
        // A panel's strip is not the monitor's to use.
        DesktopCase{"At200AboveAPanel", {2.0, Smallest, Frame, QPoint(1, 1), {Laptop}, QRect(0, 0, 1280, 744)}, 1},
        DesktopCase{"At200BesideAPanel", {2.0, Smallest, Frame, QPoint(1, 1), {Laptop}, QRect(48, 0, 1232, 800)}, 2},
        // The monitor the window opens on: where its stored
        // place lies at that factor (the right one starts at
        // 1920 and is 640 x 360 scaled pixels at factor 2).
        DesktopCase{"At200OnTheLargeMonitor",
                    {2.0, Smallest, Frame, QPoint(100, 100), TwoMonitors, QRect(0, 0, 3200, 1080)},
                    2},
        DesktopCase{"At200OnTheSmallMonitor",
                    {2.0, Smallest, Frame, QPoint(2000, 100), TwoMonitors, QRect(0, 0, 3200, 1080)},
                    1},
        DesktopCase{"At200OffEveryMonitorNearestTheSmallOne",
                    {2.0, Smallest, Frame, QPoint(5000, 100), TwoMonitors, QRect(0, 0, 3200, 1080)},
                    1}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.Name); });

struct AppliedCase {
    const char* Name;
    double DesktopFactor;
    bool ScalingOff;
    std::optional<Qt::HighDpiScaleFactorRoundingPolicy> Policy;
    double Applied;
};

// Failures name the case, not its bytes.
void PrintTo(const AppliedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AppliedDesktopFactorTest : public ::testing::TestWithParam<AppliedCase> {};

TEST_P(AppliedDesktopFactorTest, IsTheDesktopsFactorAsQtAppliesItUnderThePlayersSettings)
{
    const AppliedCase& c = GetParam();
    EXPECT_DOUBLE_EQ(AppliedDesktopFactor(c.DesktopFactor, c.ScalingOff, c.Policy), c.Applied);
}

using Policy = Qt::HighDpiScaleFactorRoundingPolicy;

INSTANTIATE_TEST_SUITE_P(
    Settings, AppliedDesktopFactorTest,
    ::testing::Values(AppliedCase{"At150TheGamesRounding", 1.5, false, std::nullopt, 2.0},
                      AppliedCase{"At125TheGamesRounding", 1.25, false, std::nullopt, 1.0},
                      // Xft.dpi 192 with scaling switched off: Qt draws at 1.
                      AppliedCase{"At200ScalingOff", 2.0, true, std::nullopt, 1.0},
                      AppliedCase{"At150PassThrough", 1.5, false, Policy::PassThrough, 1.5},
                      AppliedCase{"At150Floor", 1.5, false, Policy::Floor, 1.0},
                      AppliedCase{"At150Ceil", 1.25, false, Policy::Ceil, 2.0},
                      AppliedCase{"At150RoundPreferFloor", 1.5, false, Policy::RoundPreferFloor, 1.0},
                      AppliedCase{"At175RoundPreferFloor", 1.75, false, Policy::RoundPreferFloor, 2.0},
                      AppliedCase{"NoNumber", std::numeric_limits<double>::quiet_NaN(), false, std::nullopt, 1.0},
                      AppliedCase{"Infinite", std::numeric_limits<double>::infinity(), false, std::nullopt, 1.0}),
    [](const ::testing::TestParamInfo<AppliedCase>& info) { return std::string(info.param.Name); });

TEST(RoundingPolicyNamed, ReadsQtsNamesInAnyCaseAndNothingElse)
{
    EXPECT_EQ(RoundingPolicyNamed("PassThrough"), Policy::PassThrough);
    EXPECT_EQ(RoundingPolicyNamed("floor"), Policy::Floor);
    EXPECT_EQ(RoundingPolicyNamed("RoundPreferFloor"), Policy::RoundPreferFloor);
    EXPECT_EQ(RoundingPolicyNamed("Sideways"), std::nullopt);
    EXPECT_EQ(RoundingPolicyNamed(""), std::nullopt);
}

TEST(MonitorWorkAreas, AreEachMonitorsPartOfTheDesktopsWorkArea)
{
    // A panel 30 pixels high along the bottom of the desktop; a monitor
    // wholly outside the work area keeps all of itself.
    const QList<QRect> monitors{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720), QRect(0, 2000, 800, 600)};
    EXPECT_EQ(MonitorWorkAreas(monitors, QRect(0, 0, 3200, 1050)),
              (QList<QRect>{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 720), QRect(0, 2000, 800, 600)}));
    EXPECT_EQ(MonitorWorkAreas({}, QRect(0, 0, 1366, 740)), QList<QRect>{QRect(0, 0, 1366, 740)});
    EXPECT_TRUE(MonitorWorkAreas({}, QRect()).isEmpty());
}

}  // namespace
}  // namespace zelvik
