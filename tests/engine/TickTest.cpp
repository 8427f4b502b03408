/*
 * Drives the game one timer tick at a time and checks what each tick does to the board, the
 * falling figure, the labels and the timer. StartWith sets the figure that the first tick brings
 * in, and QueueFigure scripts the one drawn after it. A tick without a falling figure brings the
 * next one to the top, and later ticks lower it until it lands. Full rows and the end of the game
 * are dealt with in the tick after a landing. Tests call ForgetCalls where only the calls of later
 * ticks should count.
 */
#include "EngineFixture.h"

namespace zelvik::test {
namespace {

using TickTest = EngineTest;

// The score is changed while its label still shows 0, so a tick that got past the InTick check
// would have to write the label. InTick must still be true afterwards, because it belongs to the
// outer tick and the inner one may not clear it.
TEST_F(TickTest, ATickDuringAnotherChangesNothing)
{
    StartWith(0);
    game.Timer1Timer();
    game.Score = 500;
    ForgetCalls();
    const BoardCells before = game.Board;
    const Piece pieceBefore = game.FallingPiece;

    game.InTick = true;
    game.Timer1Timer();

    EXPECT_EQ(game.Board, before);
    EXPECT_EQ(game.FallingPiece.Row, pieceBefore.Row);
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(window.labelWrites.empty());
    EXPECT_EQ(window.LabelText(GameLabel::Score), "0");
    EXPECT_TRUE(game.InTick);
}

// Figure row 0 shows up in board row 1, and each fall moves both by one. QueueFigure(2, 7) queues
// the draws 2 and 6; the colour is the draw plus 1, hence NextColor 7.
TEST_F(TickTest, FirstTickBringsTheFigureAndTheSecondLetsItFall)
{
    StartWith(5, 4);
    random.QueueFigure(2, 7);
    EXPECT_EQ(FilledCells(), 0);

    game.Timer1Timer();
    EXPECT_TRUE(game.Falling);
    EXPECT_FALSE(game.InTick);
    EXPECT_EQ(game.FallingPiece.Kind, 5);
    EXPECT_EQ(game.FallingPiece.Color, 4);
    EXPECT_EQ(game.FallingPiece.Column, 5);
    EXPECT_EQ(game.FallingPiece.Row, 0);
    EXPECT_EQ(game.FallingPiece.Turn, 3);
    EXPECT_EQ(RowText(1), ".....4444.");
    // The next figure was drawn after a fresh seed.
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(game.NextKind, 2);
    EXPECT_EQ(game.NextColor, 7);

    game.Timer1Timer();
    EXPECT_EQ(game.FallingPiece.Row, 1);
    EXPECT_EQ(RowText(1), "..........");
    EXPECT_EQ(RowText(2), ".....4444.");
    EXPECT_EQ(random.seeds, 1);
}

TEST_F(TickTest, AFallPaintsTwiceOnlyTheChangedCellsAndRestartsTheCountdown)
{
    StartWith(6);
    game.Timer1Timer();
    ForgetCalls();

    game.Timer1Timer();

    ASSERT_EQ(window.paints.size(), 2u);
    for (const auto& paint : window.paints) {
        EXPECT_FALSE(paint.RepaintAll);
    }
    // Partial painting holds only during the fall; the flag is set again so that a later paint
    // from elsewhere covers the whole board.
    EXPECT_TRUE(game.RepaintAll);
    EXPECT_EQ(window.log.back(), "timer on");
    EXPECT_EQ(window.countdownStarts, 1);
}

TEST_F(TickTest, LabelsShowTheValuesAtTheStartOfTheTickAndAreWrittenOnlyWhenTheyDiffer)
{
    StartWith(6);
    game.Timer1Timer();
    ForgetCalls();

    game.Timer1Timer();
    EXPECT_TRUE(window.labelWrites.empty());

    game.Score = 42;
    // Text that is no number must count as different and be overwritten, not stop the tick.
    window.labels[GameLabel::Level] = "not a number";
    game.Timer1Timer();
    EXPECT_EQ(window.LabelText(GameLabel::Score), "42");
    EXPECT_EQ(window.LabelText(GameLabel::Level), "1");
    EXPECT_EQ(window.labelWrites.size(), 2u);
}

// The square enters at column 5, and five left clicks bring it to column 0, above the filled cell
// in row 3. It can't fall, so it lands where it is and scores 20. The next figure uses columns 5
// to 8, which are free, so the game goes on.
TEST_F(TickTest, AFigureBlockedAtItsFirstFallStaysAtTheTopAndPlayGoesOn)
{
    StartWith(6, 2);
    random.QueueFigure(5, 3);
    SetRow(3, "#.........");
    game.Timer1Timer();
    for (int i = 0; i < 5; ++i) {
        game.sbtLeftClick();
    }
    ASSERT_EQ(game.FallingPiece.Column, 0);

    game.Timer1Timer();
    EXPECT_FALSE(game.Falling);
    EXPECT_EQ(game.FallingPiece.Row, 0);
    EXPECT_EQ(game.Score, 20);
    EXPECT_EQ(RowText(1), "22........");
    EXPECT_EQ(RowText(2), "22........");

    game.Timer1Timer();
    EXPECT_TRUE(game.Falling);
    EXPECT_EQ(RowText(1), "22...3333.");
    EXPECT_TRUE(window.messages.empty());
}

// Rows 22 and 23 lack their two right cells; the square fills them.
class CompletedRowsTest : public EngineTest {
protected:
    // Three right clicks move the square from column 5 to 8, so it covers columns 8 and 9. The
    // loop then ticks until the landing clears Falling, and stops before the tick that removes the
    // rows.
    void LandSquareInTheGap()
    {
        StartWith(6, 2);
        random.QueueFigure(5, 3);
        SetRow(22, "########..");
        SetRow(23, "########..");
        game.Timer1Timer();
        for (int i = 0; i < 3; ++i) {
            game.sbtRightClick();
        }
        ASSERT_EQ(game.FallingPiece.Column, 8);
        while (game.Falling) {
            game.Timer1Timer();
        }
    }
};

TEST_F(CompletedRowsTest, RowsCompletedByALandingGoInTheNextTick)
{
    LandSquareInTheGap();
    EXPECT_EQ(game.FallingPiece.Row, 21);
    EXPECT_EQ(RowText(22), "########22");
    EXPECT_EQ(RowText(23), "########22");
    EXPECT_EQ(game.Score, 20);
    // The label is refreshed only when the next tick begins.
    EXPECT_EQ(window.LabelText(GameLabel::Score), "0");

    game.Timer1Timer();
    // The label shows 20 while the score is already 50: the tick writes the labels first and adds
    // the 30 for the two rows afterwards.
    EXPECT_EQ(window.LabelText(GameLabel::Score), "20");
    EXPECT_EQ(RowText(22), "..........");
    EXPECT_EQ(RowText(23), "..........");
    EXPECT_EQ(RowText(1), ".....3333.");
    EXPECT_EQ(game.Score, 50);
    EXPECT_TRUE(game.Falling);
}

// The second tick lowers the square into the gap of row 3, and the third finds row 4 in the way
// and lands it. Row 3 is now full, but the square also fills part of row 2, where the next figure
// has no room.
TEST_F(TickTest, ALandingThatBlocksTheStartEndsTheGameBeforeItsRowsAreRemoved)
{
    StartWith(6, 2);
    random.QueueFigure(0, 3);
    SetRow(3, "#####..###");
    SetRow(4, ".....##...");
    game.Timer1Timer();
    game.Timer1Timer();
    game.Timer1Timer();
    ASSERT_FALSE(game.Falling);
    ASSERT_EQ(RowText(3), "#####22###");

    game.Timer1Timer();

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Text, "Well done... but not enough.\n\nGame over !");
    EXPECT_EQ(RowText(3), "#####22###");
    EXPECT_EQ(RowText(2), ".....22...");
    EXPECT_EQ(RowText(1), "..........");
    // InTick stays set after the end of the game, so further timer ticks do nothing.
    EXPECT_TRUE(game.InTick);
}

TEST_F(TickTest, NewPieceTakesTheNextFigureAndDrawsTheFollowingOne)
{
    game.NextKind = 1;
    game.NextColor = 6;
    // Values left by an earlier figure, which NewPiece must replace with column 5, row 0 and turn
    // 3.
    game.FallingPiece.Column = 3;
    game.FallingPiece.Row = 17;
    game.FallingPiece.Turn = 0;
    random.QueueFigure(4, 8);

    game.NewPiece();

    EXPECT_EQ(ShapeText(), "XXX/X..");
    EXPECT_EQ(game.FallingPiece.Shape(1, 1), 6);
    EXPECT_EQ(game.FallingPiece.Column, 5);
    EXPECT_EQ(game.FallingPiece.Row, 0);
    EXPECT_EQ(game.FallingPiece.Turn, 3);
    EXPECT_EQ(game.NextKind, 4);
    EXPECT_EQ(game.NextColor, 8);
    // The kind is drawn first, from 0 to 6, then the colour, from 0 to 7 before 1 is added.
    EXPECT_EQ(random.bounds, (std::deque<int>{7, 8}));
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_TRUE(window.paints.empty());
    EXPECT_EQ(window.log, (std::vector<std::string>{"timer off", "timer on"}));
}

}  // namespace
}  // namespace zelvik::test
