// The main window's block size and place, worked out by hand from its size
// rule: 10 S + 86 wide, 23 S + 17 high with the pointer bar (23 S + 14
// without), inside the desktop's frame.
#include "WindowPlacement.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

const QRect Laptop(0, 0, 1366, 768);
// A large monitor, and a laptop's to its right.
const QList<QRect> TwoMonitors{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1366, 768)};
// Title bars as desktops draw them: 41 pixels and no borders; 20 and
// one-pixel borders; 27 and six-pixel borders.
const QMargins TallTitle(0, 41, 0, 0);
const QMargins ThinFrame(1, 20, 1, 1);
const QMargins WideFrame(6, 27, 6, 6);

struct PlacementCase {
    const char* Name;
    PlacementQuestion Question;
    int BlockSize;
    QPoint Place;
};

// Failures name the case, not its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PlaceMainWindowTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceMainWindowTest, GivesTheLargestFittingBlockSizeAndAPlaceWithTheWholeFrameOnItsMonitor)
{
    const PlacementCase& c = GetParam();
    const WindowPlacement placement = PlaceMainWindow(c.Question);
    EXPECT_EQ(placement.BlockSize, c.BlockSize);
    EXPECT_EQ(placement.Place, c.Place);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, PlaceMainWindowTest,
    ::testing::Values(
        // 23 S + 17 + 41 <= 768: S = 30.
        PlacementCase{"TallTitleOnALaptopAt32", {32, true, QPoint(1, 1), TallTitle, {Laptop}}, 30, QPoint(1, 1)},
        // 23 S + 17 + 21 <= 768: S = 31.
        PlacementCase{"ThinFrameOnALaptopAt32", {32, true, QPoint(1, 1), ThinFrame, {Laptop}}, 31, QPoint(1, 1)},
        // 23 S + 14 + 41 <= 768: S = 31 exactly, the frame as high as the
        // screen, so at its top.
        PlacementCase{
            "WithoutThePointerExactlyFitting", {32, false, QPoint(1, 1), TallTitle, {Laptop}}, 31, QPoint(1, 0)},
        // Brought up until the frame's bottom (23 * 31 + 17 + 21 = 751
        // high) is on the screen: 768 - 751.
        PlacementCase{"PlacedLowIsBroughtUp", {32, true, QPoint(900, 300), ThinFrame, {Laptop}}, 31, QPoint(900, 17)},
        PlacementCase{"OnTheLargeMonitorKeeps32", {32, true, QPoint(1, 1), WideFrame, TwoMonitors}, 32, QPoint(1, 1)},
        // 23 S + 17 + 33 <= 768: S = 31.
        PlacementCase{"OnTheSmallMonitor", {32, true, QPoint(1921, 1), WideFrame, TwoMonitors}, 31, QPoint(1921, 1)},
        // The frame's centre at 32 (5209, 3393) is nearer the small
        // monitor; at 31 the frame is 408 x 763: x 3286 - 408, y 768 - 763.
        PlacementCase{"WhereNoMonitorIs", {32, true, QPoint(5000, 3000), WideFrame, TwoMonitors}, 31, QPoint(2878, 5)},
        // The desktop put the window on the large monitor, wherever the
        // stored place is.
        PlacementCase{"OnTheMonitorTheDesktopChose",
                      {32, true, QPoint(1921, 1), WideFrame, TwoMonitors, 0},
                      32,
                      QPoint(1920 - 406 - 12, 1)},
        // Block size 15 is 236 x 362: the top edge kept on the area.
        PlacementCase{
            "SmallerThanTheSmallestWindow", {20, true, QPoint(50, 50), {}, {QRect(0, 0, 300, 300)}}, 15, QPoint(50, 0)},
        // A desktop that moves no window: from 2880,15 the frame may reach
        // 406 x 753: 10 S + 98 <= 406 and 23 S + 50 <= 753, S = 30.
        PlacementCase{
            "AtAFixedPlace", {32, true, QPoint(2880, 15), WideFrame, TwoMonitors, -1, true}, 30, QPoint(2880, 15)},
        PlacementCase{"WithoutMonitors", {32, true, QPoint(5000, 3000), WideFrame, {}}, 32, QPoint(5000, 3000)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

TEST(PlaceMainWindow, NamesTheWorkAreaTheWindowStandsOn)
{
    EXPECT_EQ(PlaceMainWindow({32, true, QPoint(1921, 1), WideFrame, TwoMonitors}).Area, TwoMonitors[1]);
    EXPECT_EQ(PlaceMainWindow({32, true, QPoint(1, 1), WideFrame, TwoMonitors}).Area, TwoMonitors[0]);
    EXPECT_TRUE(PlaceMainWindow({32, true, QPoint(1, 1), WideFrame, {}}).Area.isEmpty());
}

}  // namespace
}  // namespace zelvik
