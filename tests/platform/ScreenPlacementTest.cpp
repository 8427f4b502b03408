#include "ScreenPlacement.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

struct ReachCase {
    const char* Name;
    QRect Window;
    QPoint Expected;
};

// Failures name the case, not its bytes.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.Name; }

// Two screens side by side, the right one lower and smaller.
const QList<QRect> Areas = {QRect(0, 0, 1280, 1000), QRect(1280, 200, 800, 600)};

class ReachablePositionTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachablePositionTest, KeepsAPlaceOnAScreenAndBringsAnyOtherOntoTheNearest)
{
    EXPECT_EQ(ReachablePosition(GetParam().Window, Areas), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReachablePositionTest,
    ::testing::Values(
        ReachCase{"InsideTheFirstScreen", QRect(300, 200, 246, 385), QPoint(300, 200)},
        ReachCase{"OnTheSecondScreen", QRect(1500, 300, 246, 385), QPoint(1500, 300)},
        ReachCase{"StraddlingBothScreens", QRect(1200, 300, 246, 385), QPoint(1200, 300)},
        ReachCase{"HangingOverTheTopEdge", QRect(10, -300, 246, 385), QPoint(10, -300)},
        ReachCase{"AboveTheFirstScreen", QRect(100, -900, 246, 385), QPoint(100, 0)},
        ReachCase{"BelowBothScreens", QRect(100, 5000, 246, 385), QPoint(100, 615)},
        ReachCase{"FarRightOfEverything", QRect(9000, 400, 246, 385), QPoint(1834, 400)},
        ReachCase{"InTheCornerBetweenTheScreens", QRect(1300, 900, 246, 100), QPoint(1034, 900)},
        ReachCase{"FarLeftAndAbove", QRect(-5000, -5000, 246, 385), QPoint(0, 0)},
        ReachCase{"LargerThanTheNearestScreen", QRect(5000, 300, 900, 385), QPoint(1280, 300)}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.Name); });

TEST(ReachablePosition, WithoutScreensKeepsThePlace)
{
    EXPECT_EQ(ReachablePosition(QRect(-7000, 9000, 246, 385), {}), QPoint(-7000, 9000));
}

struct FactorCase {
    const char* Name;
    const char* Setting;
    const char* Whole;
};

// Failures name the case, not its bytes.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }

class WholeScaleFactorsTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WholeScaleFactorsTest, RoundsHalvesDownAndNeverBelowOne)
{
    EXPECT_EQ(WholeScaleFactors(GetParam().Setting), QByteArray(GetParam().Whole));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WholeScaleFactorsTest,
    ::testing::Values(FactorCase{"Whole", "2", "2"}, FactorCase{"OneAndAHalf", "1.5", "1"},
                      FactorCase{"OneAndThreeQuarters", "1.75", "2"}, FactorCase{"TwoAndAHalf", "2.5", "2"},
                      FactorCase{"BelowOne", "0.5", "1"}, FactorCase{"ListPerScreen", "1.25;2;1.5", "1;2;1"},
                      FactorCase{"NamedScreens", "DP-1=1.5;HDMI-1=2.75", "DP-1=1;HDMI-1=3"},
                      FactorCase{"NotANumber", "big", "big"}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
