/*
 * Exercises the move buttons, the drop and the placing and removing of the falling figure. A move
 * takes the figure out of the well, tries the new position and, if that is refused, writes it back
 * where it was; a drop repeats this downward, then pays, clears rows and brings in the next figure
 * in the same click. A figure's Row and Column lie one before its first cell, so Row 10 and Column
 * 3 mean cells from row 11 and column 4. Tests remove a figure before relocating it, so no old
 * cells stay behind.
 */
#include "EngineFixture.h"

namespace zelvik::test {
namespace {

using MovesTest = EngineTest;

TEST_F(MovesTest, AMoveAtTheWallChangesNothingButRestartsTheCountdown)
{
    StartWith(6);
    game.Timer1Timer();
    game.RemovePiece();
    PutPiece(6, 0, 4);
    const BoardCells atLeftWall = game.Board;
    ForgetCalls();

    game.sbtLeftClick();
    EXPECT_EQ(game.Board, atLeftWall);
    EXPECT_EQ(game.FallingPiece.Column, 0);
    // No paint is expected, since nothing on the screen changes, but the timer is still stopped
    // and started, which gives the figure a full interval before it falls.
    EXPECT_EQ(window.log, (std::vector<std::string>{"timer off", "timer on"}));
    EXPECT_EQ(window.countdownStarts, 1);

    game.RemovePiece();
    // The square is two wide, so Column 8 puts it in columns 9 and 10, against the right wall.
    PutPiece(6, 8, 4);
    const BoardCells atRightWall = game.Board;
    ForgetCalls();

    game.sbtRightClick();
    EXPECT_EQ(game.Board, atRightWall);
    EXPECT_EQ(game.FallingPiece.Column, 8);
    EXPECT_EQ(window.countdownStarts, 1);
}

TEST_F(MovesTest, MovesShiftTheFigureOneColumnAndPaintTheChange)
{
    PutPiece(0, 3, 10);
    ForgetCalls();

    game.sbtLeftClick();
    EXPECT_EQ(game.FallingPiece.Column, 2);
    EXPECT_EQ(RowText(11), "...1......");
    EXPECT_EQ(RowText(12), "..111.....");
    ASSERT_EQ(window.paints.size(), 1u);
    EXPECT_FALSE(window.paints[0].RepaintAll);

    game.sbtRightClick();
    game.sbtRightClick();
    EXPECT_EQ(game.FallingPiece.Column, 4);
    EXPECT_EQ(RowText(12), "....111...");
}

TEST_F(MovesTest, AMoveIntoABlockIsUndoneAndTheFigureStaysInTheWellWhereItWas)
{
    // Blocks in columns 3 and 7 enclose the figure's lower row, which covers columns 4 to 6, so a
    // move to either side is refused.
    SetRow(12, "..#...#...");
    PutPiece(0, 3, 10);
    const std::vector<Cell> where{{11, 5}, {12, 4}, {12, 5}, {12, 6}};
    ForgetCalls();

    game.sbtLeftClick();
    EXPECT_EQ(game.FallingPiece.Column, 3);
    // A refused figure must be back in the well, not just have its old Column. Otherwise a repaint
    // would lose it, and the next fall would start from cells it does not hold.
    EXPECT_EQ(CellsHolding(1), where);
    // The screen already shows it there.
    EXPECT_TRUE(window.paints.empty());

    game.sbtRightClick();
    EXPECT_EQ(game.FallingPiece.Column, 3);
    EXPECT_EQ(CellsHolding(1), where);

    // A full repaint now shows the figure, and the next fall takes it out
    // of its own cells only.
    game.Timer1Timer();
    EXPECT_EQ(CellsHolding(1), (std::vector<Cell>{{12, 5}, {13, 4}, {13, 5}, {13, 6}}));
    EXPECT_EQ(CellsHolding(9), (std::vector<Cell>{{12, 3}, {12, 7}}));
}

TEST_F(MovesTest, RemovingAFigureThatIsNotInTheWellLeavesTheBlocksInItsCells)
{
    StartWith(6);
    game.Timer1Timer();  // .X./XXX over columns 6..8 of rows 1 and 2
    game.RemovePiece();
    ASSERT_EQ(FilledCells(), 0);
    // Out of the well, its cells now hold other blocks, as when rows
    // removed under it moved blocks down into them.
    SetRow(1, "......#...");
    SetRow(2, ".....###..");

    // The second removal must do nothing. Clearing the figure's cells again without knowing that
    // it is already out would erase the four blocks just set.
    game.RemovePiece();

    EXPECT_EQ(RowText(1), "......#...");
    EXPECT_EQ(RowText(2), ".....###..");
}

TEST_F(MovesTest, PlaceDownBelowTheFloorIsRefusedOneRowHigher)
{
    PutPiece(0, 3, 20);
    game.RemovePiece();
    game.FallingPiece.Row = 22;  // height 2: reaches row 24
    ForgetCalls();

    EXPECT_FALSE(game.PlacePiece(PlaceMode::PlaceDown));
    // A refusal gives back the row above the one tried, here 21 for 22. A caller that tried one
    // row further down thus has the last good row again and can write the figure there.
    EXPECT_EQ(game.FallingPiece.Row, 21);
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_TRUE(window.paints.empty());
}

TEST_F(MovesTest, PlaceDownPushesAWideFigureOffTheRightWallEvenWhenRefused)
{
    PutPiece(5, 2, 4);
    game.RemovePiece();
    // Column 8 would put a figure four wide into columns 9 to 12. It is pushed left to Column 6,
    // that is columns 7 to 10.
    game.FallingPiece.Column = 8;
    EXPECT_TRUE(game.PlacePiece(PlaceMode::PlaceDown));
    EXPECT_EQ(game.FallingPiece.Column, 6);
    EXPECT_EQ(RowText(5), "......1111");

    game.RemovePiece();
    SetRow(5, "......#...");
    game.FallingPiece.Column = 8;
    EXPECT_FALSE(game.PlacePiece(PlaceMode::PlaceDown));
    // The push is kept although the block in column 7 refuses the place; only the row goes back,
    // from 4 to 3.
    EXPECT_EQ(game.FallingPiece.Column, 6);
    EXPECT_EQ(game.FallingPiece.Row, 3);
}

TEST_F(MovesTest, ARefusedPlaceDownAtTheTopKeepsRowZero)
{
    SetRow(1, "......#...");
    // The figure is set up by hand because it must not be in the well yet. BuildTurnedShape has to
    // come after Kind and Turn are set, as the shape is made from them.
    game.FallingPiece.Kind = 6;
    game.FallingPiece.Color = 1;
    game.FallingPiece.Turn = 3;
    game.FallingPiece.Column = 5;
    game.BuildTurnedShape();

    EXPECT_FALSE(game.PlacePiece(PlaceMode::PlaceDown));
    // Lifting stops at 0, so a refusal at the start position cannot give a negative row.
    EXPECT_EQ(game.FallingPiece.Row, 0);
}

TEST_F(MovesTest, DropOfTheLongFigureFromTheTop)
{
    StartWith(5, 4);
    random.QueueFigure(6, 2);
    game.Timer1Timer();
    // The tick above has already drawn the square as the next figure. This one is drawn when the
    // square enters at the end of the drop.
    random.QueueFigure(0, 1);
    ForgetCalls();

    game.sbtDownClick();

    // 11 for a drop from row 0 and 15 for landing the long figure.
    EXPECT_EQ(game.Score, 11 + 15);
    EXPECT_EQ(RowText(23), ".....4444.");
    EXPECT_EQ(game.FallingPiece.Kind, 6);
    EXPECT_EQ(game.FallingPiece.Row, 0);
    EXPECT_TRUE(game.Falling);
    EXPECT_FALSE(game.InTick);
    EXPECT_EQ(RowText(1), ".....22...");
    EXPECT_TRUE(window.timerEnabled);
    // Seen sliding: one paint per row on the way down.
    EXPECT_GE(window.paints.size(), 22u);
}

struct DropBonusCase {
    int Row;
    int Bonus;
};

class DropBonusTest : public EngineTest, public ::testing::WithParamInterface<DropBonusCase> {};

TEST_P(DropBonusTest, BonusCountsFromTheRowBeforeTheDrop)
{
    StartWith(5);
    game.Timer1Timer();
    game.RemovePiece();
    PutPiece(5, 5, GetParam().Row);
    const int before = game.Score;

    game.sbtDownClick();

    EXPECT_EQ(game.Score - before, GetParam().Bonus + 15);
    EXPECT_EQ(RowText(23), ".....1111.");
}

// The bonus equals (23 - Row) / 2 rounded down: row 0 gives 11, row 12 gives 5 and row 22, where
// the long figure already lies on the floor, gives 0.
INSTANTIATE_TEST_SUITE_P(Rows, DropBonusTest,
                         ::testing::Values(DropBonusCase{0, 11}, DropBonusCase{1, 11}, DropBonusCase{2, 10},
                                           DropBonusCase{12, 5}, DropBonusCase{21, 1}, DropBonusCase{22, 0}),
                         [](const ::testing::TestParamInfo<DropBonusCase>& info) {
                             return "FromRow" + std::to_string(info.param.Row);
                         });

TEST_F(MovesTest, TheDropBonusIsPaidEvenWhenTheFigureCannotMove)
{
    StartWith(6);
    game.Timer1Timer();
    game.RemovePiece();
    SetRow(8, ".....##...");
    PutPiece(6, 5, 5);

    game.sbtDownClick();

    // From row 5 the drop pays (23 - 5) / 2 = 9 although the square rests on row 8 and does not
    // move; landing a square pays 20.
    EXPECT_EQ(game.Score, 9 + 20);
    EXPECT_EQ(RowText(6), ".....11...");
    EXPECT_EQ(RowText(7), ".....11...");
}

TEST_F(MovesTest, ADropThatEndsTheGameLeavesTheTimerOffWithTicksHeldOff)
{
    StartWith(6);
    random.QueueFigure(0, 2);
    // The blocks under the start cells hold the square in rows 1 and 2, so the next figure has no
    // room and the drop ends the game.
    SetRow(3, ".....##...");
    game.Timer1Timer();

    game.sbtDownClick();

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_FALSE(window.timerEnabled);
    EXPECT_TRUE(game.InTick);
    EXPECT_FALSE(window.Enabled(GameButton::Pause));
    const BoardCells finalPicture = game.Board;
    game.Timer1Timer();
    EXPECT_EQ(game.Board, finalPicture);
    EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(MovesTest, ADropOnARowGapRemovesTheCompletedRowAtOnce)
{
    StartWith(5, 4);
    random.QueueFigure(6, 2);
    SetRow(23, "####....##");
    game.Timer1Timer();
    game.sbtRightClick();  // the long figure over columns 7..10
    game.sbtLeftClick();
    game.sbtLeftClick();  // back over columns 5..8, the gap

    game.sbtDownClick();

    // The row is completed and removed within the click. Waiting for the next tick would leave it
    // full here, with the next figure already in the well.
    EXPECT_EQ(RowText(23), "..........");
    EXPECT_EQ(RowText(1), ".....22...");
    EXPECT_EQ(game.Score, 11 + 15);  // one row earns no bonus
}

// A move button pressed when no figure is falling: after a landing, before
// the first figure of a game, or in the first game after program start.
using ButtonPress = void (Game::*)();

struct IdleButtonCase {
    const char* Name;
    ButtonPress Press;
};

void PrintTo(const IdleButtonCase& button, std::ostream* out)
{
    *out << button.Name;
}

class IdleButtonTest : public EngineTest, public ::testing::WithParamInterface<IdleButtonCase> {
protected:
    // Calls the handler through a member pointer, so the same two tests run for all four buttons.
    void Press() { (game.*GetParam().Press)(); }
};

TEST_P(IdleButtonTest, AJustLandedFigureStaysWhereItLanded)
{
    StartWith(5, 2);
    random.QueueFigure(6, 3);
    SetRow(23, "####...###");  // the long figure lands on row 22, over the gap
    game.Timer1Timer();
    while (game.Falling) {
        game.Timer1Timer();
    }
    ASSERT_EQ(RowText(22), ".....2222.");
    const BoardCells landed = game.Board;
    const int score = game.Score;
    ForgetCalls();

    Press();

    EXPECT_EQ(game.Board, landed);
    EXPECT_EQ(game.Score, score);
    // Not even the timer is restarted: without a falling figure the handler leaves at once.
    EXPECT_TRUE(window.log.empty());

    // The landed blocks stay for good when the next figure comes.
    game.Timer1Timer();
    EXPECT_EQ(RowText(22), ".....2222.");
    EXPECT_EQ(RowText(1), ".....33...");
}

TEST_P(IdleButtonTest, BeforeTheFirstTickOfAGameNothingIsWrittenOrPaid)
{
    // The first game after program start: the figure has no blocks yet.
    game.sbtStartClick();
    Press();
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_EQ(game.Score, 0);

    // A later game: the previous game's figure must not enter the new well.
    StartWith(0, 5);
    // This tick gives the figure real blocks of color 5. The start after it empties the well but
    // draws only the next figure, so a button that ignored Falling would write the old one back.
    game.Timer1Timer();
    StartWith(1, 6);
    Press();
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_EQ(game.Score, 0);
    // The drop must not leave the tick lock set when it has nothing to do, or the new game would
    // never begin to move.
    EXPECT_FALSE(game.InTick);
}

INSTANTIATE_TEST_SUITE_P(Buttons, IdleButtonTest,
                         ::testing::Values(IdleButtonCase{"Left", &Game::sbtLeftClick},
                                           IdleButtonCase{"Right", &Game::sbtRightClick},
                                           IdleButtonCase{"Turn", &Game::sbtTurnClick},
                                           IdleButtonCase{"Drop", &Game::sbtDownClick}),
                         [](const ::testing::TestParamInfo<IdleButtonCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace zelvik::test
