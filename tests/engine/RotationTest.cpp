/*
 * Checks how a figure turns: the shapes it takes, the corner it turns about and what happens when
 * the new shape has no room. A turn takes the figure out of the well, builds the next orientation
 * and tries to place it at the same Row and Column, pushed left if it would pass the right wall.
 * If that is refused, the old orientation is tried one row higher, and if that fails too, it goes
 * back exactly where it was. The text form of a shape lists its rows from the top, separated by
 * slashes.
 */
#include "EngineFixture.h"

#include <array>

namespace zelvik::test {
namespace {

using RotationTest = EngineTest;

struct TurnCase {
    int Kind;
    // The base shape, then after one, two, three and four turns.
    std::array<const char*, 5> Orientations;
};

class OrientationTest : public EngineTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(OrientationTest, SuccessiveTurnsGoCounterclockwiseAndComeBack)
{
    const TurnCase& turns = GetParam();
    // Column 3 and row 8 leave room on all sides, so neither the wall nor the floor can shift the
    // figure during the four turns.
    PutPiece(turns.Kind, 3, 8, 3, 5);
    EXPECT_EQ(ShapeText(), turns.Orientations[0]);

    // Turn counts down and wraps from 0 to 3, so four turns lead back to the base orientation.
    const std::array<int, 5> expectedTurn{3, 2, 1, 0, 3};
    for (int i = 1; i <= 4; ++i) {
        game.TurnPiece();
        EXPECT_EQ(ShapeText(), turns.Orientations[i]) << "after turn " << i;
        EXPECT_EQ(game.FallingPiece.Turn, expectedTurn[i]);
        EXPECT_EQ(game.FallingPiece.Column, 3);
        EXPECT_EQ(game.FallingPiece.Row, 8);
        EXPECT_EQ(CellsHolding(5).size(), 4u);
    }
}

// Kinds 0 to 2 have four different shapes, kinds 3 to 5 repeat after two turns, and the square
// looks the same throughout.
INSTANTIATE_TEST_SUITE_P(AllKinds, OrientationTest,
                         ::testing::Values(TurnCase{0, {".X./XXX", ".X/XX/.X", "XXX/.X.", "X./XX/X.", ".X./XXX"}},
                                           TurnCase{1, {"XXX/X..", "X./X./XX", "..X/XXX", "XX/.X/.X", "XXX/X.."}},
                                           TurnCase{2, {"XXX/..X", "XX/X./X.", "X../XXX", ".X/.X/XX", "XXX/..X"}},
                                           TurnCase{3, {"XX./.XX", ".X/XX/X.", "XX./.XX", ".X/XX/X.", "XX./.XX"}},
                                           TurnCase{4, {".XX/XX.", "X./XX/.X", ".XX/XX.", "X./XX/.X", ".XX/XX."}},
                                           TurnCase{5, {"XXXX", "X/X/X/X", "XXXX", "X/X/X/X", "XXXX"}},
                                           TurnCase{6, {"XX/XX", "XX/XX", "XX/XX", "XX/XX", "XX/XX"}}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return "Kind" + std::to_string(info.param.Kind);
                         });

TEST_F(RotationTest, AFigureTurnsAboutTheTopLeftCornerOfItsBox)
{
    PutPiece(0, 4, 10);
    EXPECT_EQ(CellsHolding(1), (std::vector<Cell>{{11, 6}, {12, 5}, {12, 6}, {12, 7}}));

    game.TurnPiece();

    // The box keeps its corner at row 11, column 5. Its size changes from three wide and two high
    // to two wide and three high, so the figure reaches row 13 and gives up column 7.
    EXPECT_EQ(CellsHolding(1), (std::vector<Cell>{{11, 6}, {12, 5}, {12, 6}, {13, 6}}));
}

TEST_F(RotationTest, TheRightWallPushesAFigureThatTurnsFlat)
{
    // Turn 2 stands the long figure upright in column 10. Lying flat it needs four columns, so it
    // is pushed to Column 6, which covers columns 7 to 10.
    PutPiece(5, 9, 4, 2);
    ASSERT_EQ(ShapeText(), "X/X/X/X");

    game.TurnPiece();

    EXPECT_EQ(game.FallingPiece.Column, 6);
    EXPECT_EQ(RowText(5), "......1111");
    EXPECT_EQ(FilledCells(), 4);
}

TEST_F(RotationTest, ARefusedTurnLiftsTheFigureAndRepeatedOnesLiftItFurther)
{
    PutPiece(5, 2, 22);

    game.TurnPiece();
    EXPECT_EQ(ShapeText(), "XXXX");
    EXPECT_EQ(game.FallingPiece.Turn, 3);
    // Standing up from row 23 would need rows 23 to 26. The refused placement lifts Row from 22 to
    // 21, and the flat figure is written back there, so each further attempt costs one more row.
    EXPECT_EQ(game.FallingPiece.Row, 21);
    EXPECT_EQ(RowText(22), "..1111....");
    EXPECT_EQ(RowText(23), "..........");

    game.TurnPiece();
    EXPECT_EQ(game.FallingPiece.Row, 20);
    EXPECT_EQ(RowText(21), "..1111....");
    EXPECT_EQ(FilledCells(), 4);
}

TEST_F(RotationTest, ATurnIntoABlockPutsTheOldOrientationBackOneRowHigher)
{
    // The block is in column 6, just where the turned figure would put its lowest cell, at row 13.
    // The old shape does not touch it.
    SetRow(13, ".....#....");
    PutPiece(0, 4, 10);

    game.TurnPiece();

    EXPECT_EQ(ShapeText(), ".X./XXX");
    EXPECT_EQ(game.FallingPiece.Row, 9);
    EXPECT_EQ(CellsHolding(1), (std::vector<Cell>{{10, 6}, {11, 5}, {11, 6}, {11, 7}}));
}

TEST_F(RotationTest, ATurnRefusedTwiceLeavesTheFigureWhereItWasAndErasesNothing)
{
    // Lying on the floor it cannot stand up, and one row higher a block is
    // in the way of the flat figure too.
    SetRow(21, "...#......");
    SetRow(22, "..#.......");
    PutPiece(5, 2, 22);

    game.TurnPiece();

    EXPECT_EQ(ShapeText(), "XXXX");
    EXPECT_EQ(game.FallingPiece.Row, 22);
    EXPECT_EQ(RowText(23), "..1111....");
    // Four cells of the figure and the two blocks. Any fewer would mean that a failed attempt had
    // erased a block or lost the figure.
    EXPECT_EQ(FilledCells(), 6);

    // It lands where it lies; the blocks above stay.
    game.Timer1Timer();
    EXPECT_EQ(RowText(21), "...#......");
    EXPECT_EQ(RowText(22), "..#.......");
    EXPECT_EQ(RowText(23), "..1111....");
}

TEST_F(RotationTest, TurningTheSquareWritesItBackInPlace)
{
    PutPiece(6, 4, 10, 3, 7);
    const BoardCells before = game.Board;
    ForgetCalls();

    game.TurnPiece();

    EXPECT_EQ(game.Board, before);
    // The turn counts as a successful placement and paints once, though the square's cells are the
    // same as before.
    EXPECT_EQ(window.paints.size(), 1u);
}

TEST_F(RotationTest, TheButtonRestartsTheCountdown)
{
    PutPiece(0, 4, 10);
    // The timer runs before the click and the records are cleared after it is switched on, so the
    // single countdown start belongs to the button.
    window.SetTimer1Enabled(true);
    ForgetCalls();

    game.sbtTurnClick();

    EXPECT_EQ(window.log, (std::vector<std::string>{"timer off", "paint", "timer on"}));
    EXPECT_EQ(window.countdownStarts, 1);
    EXPECT_EQ(game.FallingPiece.Turn, 2);
}

TEST_F(RotationTest, TheTurnButtonLeavesTheFigureOfNoGameYetAlone)
{
    // Right after program start the figure has no blocks; until the first
    // tick of the game there is nothing to turn, and the countdown runs on.
    game.sbtStartClick();
    // The value is saved and compared instead of a fixed number, because what matters is only that
    // the click leaves it alone.
    const std::uint8_t turn = game.FallingPiece.Turn;
    ForgetCalls();

    game.sbtTurnClick();

    EXPECT_EQ(game.FallingPiece.Turn, turn);
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(FilledCells(), 0);
}

}  // namespace
}  // namespace zelvik::test
