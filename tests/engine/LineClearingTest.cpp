/*
 * Calls the row clearing directly on wells drawn as text and checks the well, the score and the
 * recorded window calls. The falling figure is taken out before rows are judged and written back
 * at its own position after the shift, so it neither completes a row nor moves with the blocks.
 * Rows go from top to bottom, at once or, with blinking on, after nine held paints each. The timer
 * is off during the whole pass.
 */
#include "EngineFixture.h"

namespace zelvik::test {
namespace {

using LineClearingTest = EngineTest;

TEST_F(LineClearingTest, WithoutAFullRowTheFigureIsWrittenBackWhereItWas)
{
    // Nine of ten cells are filled, so the row is one short of full and must stay.
    SetRow(23, "#########.");
    PutPiece(0, 4, 10);
    const BoardCells before = game.Board;
    ForgetCalls();

    game.ClearFullRows();

    EXPECT_EQ(game.Board, before);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(window.log, (std::vector<std::string>{"timer off", "paint", "timer on"}));
    EXPECT_FALSE(window.paints[0].RepaintAll);
}

TEST_F(LineClearingTest, TwoFullRowsApartGoInOnePassAndEverythingAboveMovesDown)
{
    SetRow(1, "3.........");
    SetRow(20, "..#.......");
    SetRow(21, "##########");
    SetRow(22, "#.#.#.#.#.");
    SetRow(23, "##########");
    game.Score = 100;

    game.ClearFullRows();

    EXPECT_EQ(RowText(1), "..........");
    EXPECT_EQ(RowText(2), "..........");
    // Rows 21 and 23 go. A row above both falls by two, here from 1 to 3 and from 20 to 22, while
    // row 22 lies between them and falls by one.
    EXPECT_EQ(RowText(3), "3.........");
    EXPECT_EQ(RowText(22), "..#.......");
    EXPECT_EQ(RowText(23), "#.#.#.#.#.");
    EXPECT_EQ(FilledCells(), 7);
    // Two rows at 15 points each are added to the 100 already there.
    EXPECT_EQ(game.Score, 130);
}

struct RowBonusCase {
    int FullRows;
    int Bonus;
};

class RowBonusTest : public EngineTest, public ::testing::WithParamInterface<RowBonusCase> {};

TEST_P(RowBonusTest, SeveralRowsAtOncePayFifteenEach)
{
    // A single marker block right above the full rows; with two full rows it sits in row 21. It
    // must end in row 23, which shows that the shift equals the number of rows removed.
    SetRow(23 - GetParam().FullRows, "#.........");
    for (int i = 0; i < GetParam().FullRows; ++i) {
        SetRow(23 - i, "##########");
    }

    game.ClearFullRows();

    EXPECT_EQ(game.Score, GetParam().Bonus);
    EXPECT_EQ(RowText(23), "#.........");
    EXPECT_EQ(FilledCells(), 1);
}

// A single row pays nothing. The bonus of 15 per row, the first included, begins with two rows: 2
// * 15 = 30.
INSTANTIATE_TEST_SUITE_P(Counts, RowBonusTest,
                         ::testing::Values(RowBonusCase{1, 0}, RowBonusCase{2, 30}, RowBonusCase{3, 45},
                                           RowBonusCase{4, 60}),
                         [](const ::testing::TestParamInfo<RowBonusCase>& info) {
                             return "Rows" + std::to_string(info.param.FullRows);
                         });

TEST_F(LineClearingTest, TheFallingFigureNeverCompletesARow)
{
    SetRow(12, "###...####");
    PutPiece(0, 3, 10);
    // With the figure in the well, row 12 has ten filled cells, so a check made before taking the
    // figure out would remove it.
    ASSERT_EQ(RowText(12), "###111####");

    game.ClearFullRows();

    EXPECT_EQ(RowText(12), "###111####");
    EXPECT_EQ(game.FallingPiece.Row, 10);
}

TEST_F(LineClearingTest, TheFigureIsWrittenBackAtItsPositionAfterTheShift)
{
    SetRow(23, "##########");
    // The square covers rows 1 and 2. Had it stayed in the well while row 23 was removed, the
    // shift would have carried it to rows 2 and 3, out of step with its stored position.
    PutPiece(6, 0, 0);

    game.ClearFullRows();

    EXPECT_EQ(RowText(1), "11........");
    EXPECT_EQ(RowText(2), "11........");
    EXPECT_EQ(RowText(3), "..........");
    EXPECT_EQ(RowText(23), "..........");
}

TEST_F(LineClearingTest, BlinkingRowsGoOneAfterTheOtherWithEachStepHeld)
{
    options.BlinkRow = true;
    SetRow(19, "5.........");
    SetRow(20, "##########");
    SetRow(21, ".#........");
    SetRow(22, "##########");
    // Switched on before the records are cleared, so the log begins with the clearing's own "timer
    // off".
    window.SetTimer1Enabled(true);
    ForgetCalls();

    game.ClearFullRows();

    // Nine steps for each of the two full rows make 18 paints, and one last paint shows the
    // result.
    ASSERT_EQ(window.paints.size(), 19u);
    for (int step = 0; step < 9; ++step) {
        const PaintRecord& upper = window.paints[step];
        EXPECT_TRUE(upper.RepaintAll);
        // During a step the whole row holds the step number, from 0 to 8, in place of its blocks.
        EXPECT_EQ(upper.Board(20, 1), step);
        EXPECT_EQ(upper.Board(20, 10), step);
        EXPECT_EQ(upper.Board(22, 1), 9);  // the lower row waits its turn

        const PaintRecord& lower = window.paints[9 + step];
        EXPECT_TRUE(lower.RepaintAll);
        EXPECT_EQ(lower.Board(22, 5), step);
        EXPECT_EQ(lower.Board(20, 1), 5);  // the upper row is already gone
        EXPECT_EQ(lower.Board(21, 2), 9);
    }
    EXPECT_FALSE(window.paints.back().RepaintAll);
    // The final paint is not held, so there are 18 holds for 19 paints. At 20 milliseconds each,
    // two rows take 360 milliseconds.
    EXPECT_EQ(window.holds, std::vector<int>(18, Game::FlashStepMilliseconds));
    EXPECT_EQ(window.log.front(), "timer off");
    EXPECT_EQ(window.log[1], "paint");
    EXPECT_EQ(window.log[2], "hold 20");
    EXPECT_EQ(window.log.back(), "timer on");

    EXPECT_EQ(RowText(22), ".#........");
    // This row fell twice, from 19 to 20 with the upper row and on to 21 with the lower one.
    EXPECT_EQ(RowText(21), "5.........");
    EXPECT_EQ(game.Score, 30);
}

TEST_F(LineClearingTest, WithoutBlinkingNothingIsHeld)
{
    SetRow(23, "##########");

    game.ClearFullRows();

    EXPECT_EQ(window.paints.size(), 1u);
    EXPECT_TRUE(window.holds.empty());
}

}  // namespace
}  // namespace zelvik::test
