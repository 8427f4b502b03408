/*
 * Pins down the window's pixel geometry as a function of block size, pointer setting and stored
 * position. LayoutWindow is checked by formula at three block sizes, control by control at size
 * 16, and with the pointer on against off. FittingBlockSize is then checked for picking a block
 * size whose client area fits a given room. The expected numbers are written out by hand, so a
 * deliberate change of layout has to be made here too.
 */
#include "Layout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zelvik {

// Must stay in zelvik itself: argument-dependent lookup searches the namespace of LayoutRect but
// does not look into the unnamed namespace inside it.
void PrintTo(const LayoutRect& r, std::ostream* out)
{
    *out << "{" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << "}";
}

namespace {

// Expected values for one block size S. The frame is 10 S + 8 by 23 S + 8, the pointer's top is 23
// S + 12, the right column starts at 10 S + 16 and the preview cells at 10 S + 32. For S = 16 that
// is 168 by 376, 380, 176 and 192.
struct SizeCase {
    int blockSize;
    int frameWidth, frameHeight;
    int clientWidth, clientHeightOff, clientHeightOn;
    int pointerTop;
    int rightColumn;
    int previewLeft;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << "S=" << c.blockSize;
}

class LayoutBySizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(LayoutBySizeTest, WellFrameClientAreaAndRightColumn)
{
    const SizeCase& c = GetParam();
    const WindowLayout on = LayoutWindow(c.blockSize, true, 0, 0);
    const WindowLayout off = LayoutWindow(c.blockSize, false, 0, 0);

    EXPECT_EQ(on.BlockWidth, c.blockSize);
    EXPECT_EQ(on.BlockHeight, c.blockSize);
    EXPECT_EQ(on.Bevel3, (LayoutRect{1, 2, c.frameWidth, c.frameHeight}));
    EXPECT_EQ(on.ClientWidth, c.clientWidth);
    EXPECT_EQ(off.ClientHeight, c.clientHeightOff);
    EXPECT_EQ(on.ClientHeight, c.clientHeightOn);
    // Left and width are 0 at each size; the layout settles only the bar's top and its height of
    // 3.
    EXPECT_EQ(on.Shape1, (LayoutRect{0, c.pointerTop, 0, 3}));
    EXPECT_EQ(on.PreviewLeft, c.previewLeft);
    EXPECT_EQ(on.PreviewTop, 162);

    // The right-hand column: its x follows the well, its tops never do.
    const std::vector<std::pair<LayoutRect, int>> column{
        {on.sbtStart, 4},   {on.sbtPause, 29},   {on.sbtOpts, 54}, {on.sbtScore, 79}, {on.sbtHelp, 104},
        {on.sbtClose, 129}, {on.bvPreview, 158}, {on.Label1, 242}, {on.Bevel1, 258},  {on.Label2, 277},
        {on.Bevel2, 293},   {on.Label5, 312},    {on.Bevel4, 328},
    };
    for (const auto& [rect, top] : column) {
        EXPECT_EQ(rect.Left, c.rightColumn) << top;
        EXPECT_EQ(rect.Top, top);
        // Everything stays inside the client area, pointer or not, 4 pixels from the right edge.
        EXPECT_LE(rect.Left + rect.Width, on.ClientWidth - 4) << top;
        // Uses the height without the pointer because it is the smaller one: at size 16 it is 382,
        // and the lowest frame ends at 328 + 17 = 345.
        EXPECT_LE(rect.Top + rect.Height, off.ClientHeight) << top;
    }
    // The value labels sit 4 pixels right of and 2 below the corner of their frames: 258, 293 and
    // 328 become 260, 295 and 330.
    for (const auto& [rect, top] :
         std::vector<std::pair<LayoutRect, int>>{{on.lblLevel, 260}, {on.lblScore, 295}, {on.lblHiScore, 330}}) {
        EXPECT_EQ(rect.Left, c.rightColumn + 4) << top;
        EXPECT_EQ(rect.Top, top);
    }

    // Direction buttons at 10S + 14, + 36, + 58; the drop button under the middle one.
    EXPECT_EQ(on.sbtLeft, (LayoutRect{10 * c.blockSize + 14, 194, 21, 22}));
    EXPECT_EQ(on.sbtTurn, (LayoutRect{10 * c.blockSize + 36, 194, 21, 22}));
    EXPECT_EQ(on.sbtRight, (LayoutRect{10 * c.blockSize + 58, 194, 21, 22}));
    EXPECT_EQ(on.sbtDown, (LayoutRect{10 * c.blockSize + 36, 218, 21, 20}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutBySizeTest,
                         testing::Values(SizeCase{15, 158, 353, 236, 359, 362, 357, 166, 182},
                                         SizeCase{16, 168, 376, 246, 382, 385, 380, 176, 192},
                                         SizeCase{64, 648, 1480, 726, 1486, 1489, 1484, 656, 672}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return "Block" + std::to_string(info.param.blockSize);
                         });

// Every rectangle at the default size, as one fixture.
TEST(LayoutTest, EveryControlAtTheDefaultSize)
{
    const WindowLayout l = LayoutWindow(16, true, 0, 0);
    const std::vector<std::pair<LayoutRect, LayoutRect>> rects{
        {l.Bevel3, {1, 2, 168, 376}},       {l.Shape1, {0, 380, 0, 3}},       {l.sbtStart, {176, 4, 66, 25}},
        {l.sbtPause, {176, 29, 66, 25}},    {l.sbtOpts, {176, 54, 66, 25}},   {l.sbtScore, {176, 79, 66, 25}},
        {l.sbtHelp, {176, 104, 66, 25}},    {l.sbtClose, {176, 129, 66, 25}}, {l.bvPreview, {176, 158, 66, 31}},
        {l.sbtLeft, {174, 194, 21, 22}},    {l.sbtTurn, {196, 194, 21, 22}},  {l.sbtRight, {218, 194, 21, 22}},
        {l.sbtDown, {196, 218, 21, 20}},    {l.Label1, {176, 242, 62, 13}},   {l.Bevel1, {176, 258, 66, 18}},
        {l.lblLevel, {180, 260, 56, 13}},   {l.Label2, {176, 277, 62, 13}},   {l.Bevel2, {176, 293, 66, 17}},
        {l.lblScore, {180, 295, 56, 13}},   {l.Label5, {176, 312, 62, 15}},   {l.Bevel4, {176, 328, 66, 17}},
        {l.lblHiScore, {180, 330, 56, 13}},
    };
    // The index in a failure message counts the pairs above in reading order from 0, so control 8
    // is bvPreview.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].first, rects[i].second) << "control " << i;
    }
    EXPECT_EQ(l.ClientWidth, 246);
    EXPECT_EQ(l.ClientHeight, 385);
}

TEST(LayoutTest, PointerSettingChangesOnlyTheClientHeightByThree)
{
    // Position 7, 9 uses two different values so that swapped coordinates would not go unnoticed
    // in a comparison. Only this layout is mutable, because its height is overwritten below.
    WindowLayout on = LayoutWindow(20, true, 7, 9);
    const WindowLayout off = LayoutWindow(20, false, 7, 9);
    EXPECT_EQ(on.ClientHeight - off.ClientHeight, 3);
    EXPECT_EQ(on.Shape1, off.Shape1);

    // Evens out the one permitted difference, so that comparing everything else exposes an
    // unexpected one.
    on.ClientHeight = off.ClientHeight;
    // Every other output, the plain numbers packed four to a rectangle.
    const auto all = [](const WindowLayout& l) {
        return std::vector<LayoutRect>{{l.WindowLeft, l.WindowTop, l.ClientWidth, l.ClientHeight},
                                       {l.BlockWidth, l.BlockHeight, l.PreviewLeft, l.PreviewTop},
                                       l.Bevel3,
                                       l.Shape1,
                                       l.sbtStart,
                                       l.sbtPause,
                                       l.sbtOpts,
                                       l.sbtScore,
                                       l.sbtHelp,
                                       l.sbtClose,
                                       l.bvPreview,
                                       l.sbtLeft,
                                       l.sbtTurn,
                                       l.sbtRight,
                                       l.sbtDown,
                                       l.Label1,
                                       l.Bevel1,
                                       l.lblLevel,
                                       l.Label2,
                                       l.Bevel2,
                                       l.lblScore,
                                       l.Label5,
                                       l.Bevel4,
                                       l.lblHiScore};
    };
    EXPECT_EQ(all(on), all(off));

    // The argument is the height of the well's frame: 376 + 6 = 382, and the pointer adds 3.
    EXPECT_EQ(ClientHeightFor(376, false), 382);
    EXPECT_EQ(ClientHeightFor(376, true), 385);
}

// Wanted is an upper limit, not a demand, and the room is what is left for the client area once
// the window frame has been taken off.
struct FitCase {
    const char* Name;
    int Wanted;
    bool Pointer;
    int RoomWidth, RoomHeight;
    int BlockSize;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FittingBlockSizeTest : public testing::TestWithParam<FitCase> {};

// The client area is 10 S + 86 wide and 23 S + 17 high with the pointer
// (23 S + 14 without).
TEST_P(FittingBlockSizeTest, IsTheLargestUpToTheWantedOneWhoseWindowFitsNeverBelowFifteen)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FittingBlockSize(c.Wanted, c.Pointer, c.RoomWidth, c.RoomHeight), c.BlockSize);
}

// The cases sit on the edges of the formulas. Size 30 without the pointer needs exactly 386 by
// 704, so a height of 703 gives 29; with the pointer it needs 707, so 706 gives 29 too. In the
// narrow room width decides: 41 needs 496 of 500, 42 would need 506. In a room of 100 by 100 the
// answer is still 15, although that window does not fit.
INSTANTIATE_TEST_SUITE_P(
    Rooms, FittingBlockSizeTest,
    testing::Values(
        // 1366 x 768 less a frame of 1, 20, 1 and 1 pixels: 31 gives 730.
        FitCase{"LaptopAt32", 32, true, 1364, 746, 31},
        // 1280 x 1024 less the same frame: 42 gives 983, 43 would give 1006.
        FitCase{"TallScreenAt64", 64, true, 1278, 1002, 42}, FitCase{"RoomToSpare", 16, true, 1278, 1002, 16},
        FitCase{"ExactlyFittingWithoutPointer", 30, false, 386, 704, 30},
        FitCase{"OnePixelShortWithoutPointer", 30, false, 386, 703, 29},
        FitCase{"ThePointerCostsThreePixels", 30, true, 386, 706, 29}, FitCase{"NarrowRoom", 64, true, 500, 2000, 41},
        FitCase{"NothingFits", 40, true, 100, 100, 15}, FitCase{"SmallestWanted", 15, true, 100, 100, 15}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

TEST(LayoutTest, WindowGoesToTheStoredPositionUnchecked)
{
    // Neither coordinate is clamped, even when it is negative or far down; a caller that wants the
    // window on screen has to see to that itself.
    const WindowLayout l = LayoutWindow(16, true, -40, 5000);
    EXPECT_EQ(l.WindowLeft, -40);
    EXPECT_EQ(l.WindowTop, 5000);
}

}  // namespace
}  // namespace zelvik
