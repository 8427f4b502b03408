/*
 * Computes the main window's rectangles from the block size alone. LayoutWindow sizes the well's
 * frame first and hangs the right column from it, each group placed from ones already set, so the
 * order of the assignments matters. FittingBlockSize repeats that layout for smaller and smaller
 * blocks until the client area fits.
 */
#include "Layout.h"

namespace zelvik {

namespace {
constexpr int CommandWidth = 66;
constexpr int CommandHeight = 25;
constexpr int ArrowWidth = 21;
constexpr int ArrowHeight = 22;
constexpr int DropHeight = 20;
constexpr int CaptionWidth = 62;
constexpr int CaptionHeight = 13;
constexpr int NameCaptionHeight = 15;
constexpr int NumberWidth = 56;
constexpr int NumberHeight = 13;
constexpr int PointerHeight = 3;
// Each box of the right column lies this far below the one above it.
constexpr int BoxSpacing = 35;

// The first row below the rectangle, not its last row; Right works the same way.
int Bottom(const LayoutRect& rect)
{
    return rect.Top + rect.Height;
}
int Right(const LayoutRect& rect)
{
    return rect.Left + rect.Width;
}
}  // namespace

int ClientHeightFor(int bevel3Height, bool pointer)
{
    return bevel3Height + 6 + (pointer ? PointerHeight : 0);
}

WindowLayout LayoutWindow(int blockSize, bool pointer, int storedLeft, int storedTop)
{
    WindowLayout l;
    l.WindowLeft = storedLeft;
    l.WindowTop = storedTop;
    l.BlockWidth = blockSize;
    l.BlockHeight = blockSize;

    // A 3-pixel gap between the frame's line and the cells on every side.
    l.Bevel3 = {1, 2, 10 * l.BlockWidth + 8, 23 * l.BlockHeight + 8};
    l.Shape1 = {0, Bottom(l.Bevel3) + 2, 0, PointerHeight};

    const int column = l.Bevel3.Width + 8;
    // With 16-pixel blocks the frame is 168 wide, the column starts at 176 and ends at 242, and
    // the client width of 246 leaves 4 pixels beside it.
    l.ClientWidth = l.Bevel3.Width + 12 + CommandWidth;
    l.ClientHeight = ClientHeightFor(l.Bevel3.Height, pointer);

    // The tops step by 25, the height of a button, so the six touch without a gap, from 4 down to
    // 154.
    l.sbtStart = {column, 4, CommandWidth, CommandHeight};
    l.sbtPause = {column, 29, CommandWidth, CommandHeight};
    l.sbtOpts = {column, 54, CommandWidth, CommandHeight};
    l.sbtScore = {column, 79, CommandWidth, CommandHeight};
    l.sbtHelp = {column, 104, CommandWidth, CommandHeight};
    l.sbtClose = {column, 129, CommandWidth, CommandHeight};

    l.bvPreview = {l.sbtStart.Left, Bottom(l.sbtClose) + 4, l.sbtStart.Width, 31};

    const int arrowTop = Bottom(l.bvPreview) + 5;
    l.sbtLeft = {l.Bevel3.Width + 6, arrowTop, ArrowWidth, ArrowHeight};
    l.sbtTurn = {Right(l.sbtLeft) + 1, arrowTop, ArrowWidth, ArrowHeight};
    l.sbtRight = {Right(l.sbtTurn) + 1, arrowTop, ArrowWidth, ArrowHeight};
    // Below the middle arrow, sharing its left edge.
    l.sbtDown = {l.sbtTurn.Left, Bottom(l.sbtTurn) + 2, ArrowWidth, DropHeight};

    l.Label1 = {column, Bottom(l.sbtDown) + 4, CaptionWidth, CaptionHeight};
    l.Bevel1 = {l.Label1.Left, l.Label1.Top + 16, l.sbtStart.Width, 18};
    l.lblLevel = {l.Bevel1.Left + 4, l.Bevel1.Top + 2, NumberWidth, NumberHeight};

    l.Label2 = {l.Label1.Left, l.Label1.Top + BoxSpacing, CaptionWidth, CaptionHeight};
    l.Bevel2 = {l.Label1.Left, l.Bevel1.Top + BoxSpacing, l.sbtStart.Width, 17};
    l.lblScore = {l.Bevel1.Left + 4, l.lblLevel.Top + BoxSpacing, NumberWidth, NumberHeight};

    l.Label5 = {l.Label1.Left, l.Label2.Top + BoxSpacing, CaptionWidth, NameCaptionHeight};
    l.Bevel4 = {l.Label1.Left, l.Bevel2.Top + BoxSpacing, l.sbtStart.Width, 17};
    l.lblHiScore = {l.Bevel1.Left + 4, l.lblScore.Top + BoxSpacing, NumberWidth, NumberHeight};

    l.PreviewTop = Bottom(l.sbtClose) + 8;
    // Whole-number division: 66 / 4 is 16, so with 16-pixel blocks the preview starts at 192.
    l.PreviewLeft = l.sbtClose.Left + l.sbtClose.Width / 4;
    return l;
}

int FittingBlockSize(int wanted, bool pointer, int roomWidth, int roomHeight)
{
    // The smallest size is returned without a test, also when wanted is already at or below it.
    for (int blockSize = wanted; blockSize > SmallestBlockSize; --blockSize) {
        // The stored position does not affect the client size, so zeros do.
        const WindowLayout layout = LayoutWindow(blockSize, pointer, 0, 0);
        if (layout.ClientWidth <= roomWidth && layout.ClientHeight <= roomHeight) {
            return blockSize;
        }
    }
    return SmallestBlockSize;
}

}  // namespace zelvik
