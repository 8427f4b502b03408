#include "WellPainter.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <vector>

#include "Palette.h"
#include "StubGameWindow.h"

namespace zelvik {
namespace {

// One cell as the block painter drew it: its full rectangle, its look and colour.
struct DrawnCell {
    int Left, Top, Right, Bottom;
    bool Raised;
    ColorRef Color;
    bool operator==(const DrawnCell&) const = default;
};

// Goes back to decimal at the end, because std::hex would otherwise stick to the stream and change
// the coordinates of the next cell.
std::ostream& operator<<(std::ostream& out, const DrawnCell& cell)
{
    return out << "(" << cell.Left << "," << cell.Top << "," << cell.Right << "," << cell.Bottom << ") "
               << (cell.Raised ? "raised " : "flat ") << std::hex << cell.Color << std::dec;
}

// Turns the painter's calls back into cells: a flat cell is one fill; a
// raised block is a fill one pixel inside its rectangle followed by lines.
class RecordingSurface final : public Surface {
public:
    std::vector<DrawnCell> Cells;

    void SetFillColor(ColorRef color) override { fill_ = color; }
    ColorRef FillColor() const override { return fill_; }
    void FillRect(int left, int top, int right, int bottom) override
    {
        Cells.push_back({left, top, right, bottom, false, fill_});
        lastWasFill_ = true;
    }
    // Edge colours are dropped, so these tests compare only the face colour of a raised cell.
    void SetLineColor(ColorRef) override {}
    void MoveTo(int, int) override
    {
        // Only the first move after a fill marks the cell as raised and grows it back to its full
        // size: a fill of (6, 7, 20, 21) becomes (5, 6, 21, 22). Clearing the flag keeps later
        // moves for the same block from growing it again.
        if (lastWasFill_) {
            DrawnCell& cell = Cells.back();
            cell = {cell.Left - 1, cell.Top - 1, cell.Right + 1, cell.Bottom + 1, true, cell.Color};
        }
        lastWasFill_ = false;
    }
    void LineTo(int, int) override { lastWasFill_ = false; }

private:
    ColorRef fill_ = 0;
    bool lastWasFill_ = false;
};

// Empty optionals show that a setter was not called, which a default of 0 or false would hide.
struct FakePointer final : PointerBar {
    std::optional<bool> Visible;
    std::optional<int> Left;
    std::optional<int> Width;
    void SetPointerVisible(bool visible) override { Visible = visible; }
    void SetPointerLeft(int left) override { Left = left; }
    void SetPointerWidth(int width) override { Width = width; }
};

constexpr ColorRef Background = Rgb(1, 2, 3);

class FormPaintTest : public testing::Test {
protected:
    FormPaintTest() { options.BGColor = static_cast<std::int32_t>(Background); }

    // Writes a figure of the given kind into the well as the falling one.
    void PlaceFigure(int kind, ColorIndex color, int column, int row)
    {
        game.FallingPiece = {};
        game.FallingPiece.Kind = static_cast<std::uint8_t>(kind);
        game.FallingPiece.Color = color;
        game.FallingPiece.Column = static_cast<std::uint8_t>(column);
        game.FallingPiece.Row = static_cast<std::uint8_t>(row);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                if (PieceShapes[kind](r, c) != 0) {
                    game.FallingPiece.Shape(r, c) = color;
                    game.Board(row + r, column + c) = color;
                }
            }
        }
    }

    // Drops the earlier recordings, so a test sees only the latest paint, but leaves PaintedBoard
    // alone. RepaintAll stands at true again after each call.
    void Paint(bool repaintAll, bool timerEnabled)
    {
        surface.Cells.clear();
        pointer = {};
        game.RepaintAll = repaintAll;
        FormPaint(game, options, geometry, timerEnabled, surface, pointer);
        game.RepaintAll = true;
    }

    DrawnCell WellCell(int r, int c, ColorIndex index) const
    {
        // The first cell starts at (5, 6). With blocks of 16 pixels, row 11 and column 5 give left
        // 5 + 4 * 16 = 69 and top 6 + 10 * 16 = 166.
        const int left = 5 + (c - 1) * geometry.BlockWidth;
        const int top = 6 + (r - 1) * geometry.BlockHeight;
        return {
            left, top, left + geometry.BlockWidth, top + geometry.BlockHeight, index != 0, CellColor(index, options)};
    }

    // Members are built in the order of declaration, so the window, random source and options have
    // to stay above the game that is constructed from them.
    StubGameWindow window;
    StubRandom random;
    GameOptions options;
    Game game{window, options, random};
    WellGeometry geometry;
    RecordingSurface surface;
    FakePointer pointer;
};

TEST_F(FormPaintTest, RepaintAllDrawsAll230CellsRowByRow)
{
    geometry.BlockWidth = 15;  // unequal sides show a mix-up of width and height
    geometry.BlockHeight = 17;
    PlaceFigure(5, 2, 5, 0);
    game.Board(23, 1) = 8;
    game.PaintedBoard = game.Board;  // nothing differs: only RepaintAll makes it paint

    // With the timer off no preview is drawn, which leaves exactly the 23 * 10 cells of the well.
    Paint(true, false);

    std::vector<DrawnCell> expected;
    for (int r = 1; r <= WellRows; ++r) {
        for (int c = 1; c <= WellColumns; ++c) {
            expected.push_back(WellCell(r, c, game.Board(r, c)));
        }
    }
    EXPECT_EQ(surface.Cells, expected);
    EXPECT_EQ(game.PaintedBoard, game.Board);
}

TEST_F(FormPaintTest, UnchangedBoardDrawsOnlyThePreviewAndSetsThePointer)
{
    PlaceFigure(6, 3, 4, 10);
    // This first paint brings PaintedBoard into line with the board; the second then has only the
    // 2 x 4 preview cells to draw.
    Paint(true, true);

    Paint(false, true);

    ASSERT_EQ(surface.Cells.size(), 8u);
    for (const DrawnCell& cell : surface.Cells) {
        EXPECT_GE(cell.Left, geometry.PreviewLeft);
        EXPECT_GE(cell.Top, geometry.PreviewTop);
    }
    EXPECT_EQ(pointer.Visible, true);
    EXPECT_EQ(pointer.Left, 5 + 4 * 16);
    EXPECT_EQ(pointer.Width, 2 * 16);
}

TEST_F(FormPaintTest, FigureMovedOneColumnRedrawsOnlyTheCellsItLeftAndEntered)
{
    PlaceFigure(0, 4, 2, 3);  // blocks at (4, 4), (5, 3), (5, 4), (5, 5)
    game.Board(23, 10) = 1;
    Paint(true, false);
    EXPECT_EQ(pointer.Left, 37);

    // Cells (5, 4) and (5, 5) are cleared and then filled again with the same colour before the
    // next paint, so they count as unchanged.
    game.Board(4, 4) = game.Board(5, 3) = game.Board(5, 4) = game.Board(5, 5) = 0;
    PlaceFigure(0, 4, 3, 3);  // now at (4, 5), (5, 4), (5, 5), (5, 6)
    Paint(false, false);

    EXPECT_EQ(surface.Cells,
              (std::vector<DrawnCell>{WellCell(4, 4, 0), WellCell(4, 5, 4), WellCell(5, 3, 0), WellCell(5, 6, 4)}));
    EXPECT_EQ(pointer.Left, 53);
    EXPECT_EQ(game.PaintedBoard, game.Board);
}

TEST_F(FormPaintTest, FigureFallingOneRowRedrawsOnlyTheCellsThatChanged)
{
    for (int kind = 0; kind < PieceKinds; ++kind) {
        SCOPED_TRACE(kind);
        game.Board.Fill(0);
        PlaceFigure(kind, 5, 3, 7);
        Paint(true, false);
        const BoardCells before = game.Board;

        // The old figure is removed before the new one is placed; otherwise its upper cells would
        // remain on the board and hide the erasing.
        game.Board.Fill(0);
        PlaceFigure(kind, 5, 3, 8);
        Paint(false, false);

        int changed = 0;
        for (int r = 1; r <= WellRows; ++r) {
            for (int c = 1; c <= WellColumns; ++c) {
                changed += before(r, c) != game.Board(r, c) ? 1 : 0;
            }
        }
        EXPECT_EQ(static_cast<int>(surface.Cells.size()), changed);
        // A figure of four blocks leaves at most four cells and enters at most four.
        EXPECT_LE(surface.Cells.size(), 8u);
    }
}

TEST_F(FormPaintTest, CellMarkedForRepaintIsDrawnEvenWhenBoardAgrees)
{
    PlaceFigure(6, 3, 4, 10);
    game.PaintedBoard = game.Board;
    // The mark makes a cell differ from the board whatever the board holds; one filled and one
    // empty cell are tried.
    game.PaintedBoard(11, 5) = MustRepaint;
    game.PaintedBoard(1, 1) = MustRepaint;

    Paint(false, false);

    EXPECT_EQ(surface.Cells, (std::vector<DrawnCell>{WellCell(1, 1, 0), WellCell(11, 5, 3)}));
}

TEST_F(FormPaintTest, PreviewShowsTheNextFigureInItsTopTwoRows)
{
    geometry.PreviewLeft = 232;
    game.PaintedBoard = game.Board;
    game.NextKind = 2;  // 1110 / 0010
    game.NextColor = 8;

    Paint(false, true);

    const ColorRef face = SystemColorRef(SystemColor::ButtonFace);
    const ColorRef magenta = Rgb(208, 20, 208);
    // Preview cells are 9 pixels square at any block size, so cell (2, 3) starts at 232 + 18 = 250
    // and 162 + 9 = 171. Empty ones take the button face colour, not the background of the well.
    auto cell = [&](int r, int c, bool raised) {
        const int left = 232 + (c - 1) * 9;
        const int top = 162 + (r - 1) * 9;
        return DrawnCell{left, top, left + 9, top + 9, raised, raised ? magenta : face};
    };
    EXPECT_EQ(surface.Cells,
              (std::vector<DrawnCell>{cell(1, 1, true), cell(1, 2, true), cell(1, 3, true), cell(1, 4, false),
                                      cell(2, 1, false), cell(2, 2, false), cell(2, 3, true), cell(2, 4, false)}));
}

TEST_F(FormPaintTest, PreviewIsDrawnOnlyWithTheSettingOnAndTheTimerRunning)
{
    // With both boards equal the well adds no cells, so the count is that of the preview alone.
    game.PaintedBoard = game.Board;
    for (const auto& [preview, timer, drawn] : std::vector<std::tuple<bool, bool, bool>>{{true, true, true},
                                                                                         {true, false, false},
                                                                                         {false, true, false},
                                                                                         {false, false, false}}) {
        options.Preview = preview;
        Paint(false, timer);
        EXPECT_EQ(surface.Cells.size(), drawn ? 8u : 0u) << preview << timer;
    }
}

struct PointerCase {
    bool setting;
    int kind;  // -1: no figure yet, an empty matrix
    int column;
    bool visible;
    int left, width;  // checked only while visible
};

TEST_F(FormPaintTest, PointerSpansTheColumnsOfTheFigure)
{
    // Left is 5 + 16 * column and width is 16 for each column the figure occupies: kind 1 at
    // column 7 gives 117 and 48. With no figure the bar stays visible but has width 0.
    const std::vector<PointerCase> cases{
        {true, 5, 3, true, 53, 64}, {true, 6, 0, true, 5, 32},  {true, 1, 7, true, 117, 48},
        {true, -1, 0, true, 5, 0},  {false, 5, 3, false, 0, 0},
    };
    for (const PointerCase& c : cases) {
        game.Board.Fill(0);
        game.FallingPiece = {};
        if (c.kind >= 0) {
            PlaceFigure(c.kind, 2, c.column, 0);
        }
        options.Pointer = c.setting;
        Paint(true, false);
        EXPECT_EQ(pointer.Visible, c.visible) << c.kind;
        if (c.visible) {
            EXPECT_EQ(pointer.Left, c.left) << c.kind;
            EXPECT_EQ(pointer.Width, c.width) << c.kind;
        }
    }
}

}  // namespace
}  // namespace zelvik
