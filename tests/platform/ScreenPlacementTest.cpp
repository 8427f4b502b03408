#include "ScreenPlacement.h"

#include <gtest/gtest.h>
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
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.Name; }

// Two screens side by side, the right one lower and smaller.
const QList<QRect> Areas = {QRect(0, 0, 1280, 1000), QRect(1280, 200, 800, 600)};

class ReachablePositionTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachablePositionTest, KeepsAPlaceWhoseTitleBarIsOnAScreenAndBringsAnyOtherOntoTheNearest)
{
    EXPECT_EQ(ReachablePosition(GetParam().Frame, GetParam().TitleHeight, Areas), GetParam().Expected);
}

// Frames of 248 x 406 have a 20-pixel title bar; 246 x 385 ones have none.
INSTANTIATE_TEST_SUITE_P(
    Places, ReachablePositionTest,
    ::testing::Values(
        ReachCase{"InsideTheFirstScreen", QRect(300, 200, 248, 406), 20, QPoint(300, 200)},
        ReachCase{"OnTheSecondScreen", QRect(1500, 300, 248, 406), 20, QPoint(1500, 300)},
        ReachCase{"StraddlingBothScreens", QRect(1200, 300, 248, 406), 20, QPoint(1200, 300)},
        ReachCase{"TitleBarHalfOverTheTopEdge", QRect(10, -10, 248, 406), 20, QPoint(10, -10)},
        // A place a platform without places once stored: the title bar
        // above the screen while the rest overlaps it.
        ReachCase{"TitleBarJustAboveTheTopEdge", QRect(-3, -30, 248, 406), 20, QPoint(0, 0)},
        ReachCase{"HangingOverTheTopEdge", QRect(10, -300, 248, 406), 20, QPoint(10, 0)},
        ReachCase{"OnlyTheLowerPartOnTheSecondScreen", QRect(1500, 0, 248, 406), 20, QPoint(1500, 200)},
        ReachCase{"WithoutTitleBarTheTopRowCounts", QRect(10, -1, 246, 385), 0, QPoint(10, 0)},
        ReachCase{"WithoutTitleBarTopRowOnTheScreen", QRect(10, 0, 246, 385), 0, QPoint(10, 0)},
        ReachCase{"AboveTheFirstScreen", QRect(100, -900, 248, 406), 20, QPoint(100, 0)},
        ReachCase{"BelowBothScreens", QRect(100, 5000, 248, 406), 20, QPoint(100, 594)},
        // The whole frame comes onto the screen, its right border too.
        ReachCase{"FarRightAndAboveEverything", QRect(5000, -3000, 248, 406), 20, QPoint(1832, 200)},
        ReachCase{"FarRightOfEverything", QRect(9000, 400, 248, 406), 20, QPoint(1832, 394)},
        ReachCase{"InTheCornerBetweenTheScreens", QRect(1300, 900, 246, 100), 20, QPoint(1034, 900)},
        ReachCase{"FarLeftAndAbove", QRect(-5000, -5000, 248, 406), 20, QPoint(0, 0)},
        ReachCase{"LargerThanTheNearestScreen", QRect(5000, 300, 900, 406), 20, QPoint(1280, 300)}),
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
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }

class WholeScaleFactorsTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WholeScaleFactorsTest, RoundsToTheNearestWholeHalvesUpAndNeverBelowOne)
{
    EXPECT_EQ(WholeScaleFactors(GetParam().Setting), QByteArray(GetParam().Whole));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WholeScaleFactorsTest,
    ::testing::Values(FactorCase{"Whole", "2", "2"}, FactorCase{"OneAndAQuarter", "1.25", "1"},
                      FactorCase{"OneAndAHalf", "1.5", "2"}, FactorCase{"OneAndThreeQuarters", "1.75", "2"},
                      FactorCase{"TwoAndAHalf", "2.5", "3"}, FactorCase{"BelowOne", "0.5", "1"},
                      FactorCase{"ListPerScreen", "1.25;2;1.5", "1;2;2"},
                      FactorCase{"NamedScreens", "DP-1=1.5;HDMI-1=2.25", "DP-1=2;HDMI-1=2"},
                      FactorCase{"NotANumber", "big", "big"}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.Name); });

struct DesktopCase {
    const char* Name;
    double Desktop;
    QSize WorkArea;
    int Factor;
};

// Failures name the case, not its bytes.
void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.Name; }

class WholeScaleFactorTest : public ::testing::TestWithParam<DesktopCase> {};

// The game's window at factor 1 is 246 x 385; at 2 it is 492 x 770, at 3
// 738 x 1155.
TEST_P(WholeScaleFactorTest, IsTheNearestWholeFactorAtWhichTheWindowFits)
{
    EXPECT_EQ(WholeScaleFactor(GetParam().Desktop, QSize(246, 385), GetParam().WorkArea), GetParam().Factor);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WholeScaleFactorTest,
    ::testing::Values(DesktopCase{"At100", 1.0, QSize(1920, 1040), 1},
                      DesktopCase{"At125", 1.25, QSize(1920, 1040), 1},
                      DesktopCase{"At150", 1.5, QSize(1920, 1040), 2},
                      DesktopCase{"At175", 1.75, QSize(1920, 1040), 2},
                      DesktopCase{"At200", 2.0, QSize(1920, 1040), 2},
                      DesktopCase{"At250", 2.5, QSize(3840, 2120), 3},
                      DesktopCase{"At250OnAScreenTooLowForThree", 2.5, QSize(2560, 1100), 2},
                      DesktopCase{"At150OnASmallScreen", 1.5, QSize(1366, 740), 1},
                      DesktopCase{"At200ExactlyFitting", 2.0, QSize(492, 770), 2},
                      DesktopCase{"At200OnePixelTooNarrow", 2.0, QSize(491, 1000), 1},
                      DesktopCase{"SmallerThanTheWindowEvenAtOne", 1.0, QSize(200, 300), 1}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
