/*
 * Drives a game through its button handlers and timer ticks, then checks what a recording window
 * and the game's own fields hold at start, pause, resume and game over. The fixture supplies the
 * game, window, options and random source; a figure is queued before the start or tick that draws
 * it. Most game-over tests go through one helper, which lands a square, blocks the next figure's
 * start and clears the records, so that only the calls of the final tick are judged. Parameterized
 * tests let the hall of fame fail at one step after another and try names of different lengths.
 */
#include <algorithm>
#include "EngineFixture.h"

namespace zelvik::test {
namespace {

const std::vector<GameButton> MoveButtons{GameButton::Left, GameButton::Turn, GameButton::Right, GameButton::Down};

const char* const CongratulationsText =
    "Congratulations again!\n\n...but will you be able to achieve those points again\n"
    "(or do it even *better*) ??\n\nGame over !";
const char* const NotEnoughText = "Well done... but not enough.\n\nGame over !";

class GameControlTest : public EngineTest {
protected:
    // The move buttons share one expected state because they go on and off together. The tests use
    // three combinations: running (false, true, true), paused (false, true, false) and idle (true,
    // false, false).
    void ExpectButtons(bool start, bool pause, bool moves)
    {
        EXPECT_EQ(window.Enabled(GameButton::Start), start);
        EXPECT_EQ(window.Enabled(GameButton::Pause), pause);
        for (auto button : MoveButtons) {
            EXPECT_EQ(window.Enabled(button), moves);
        }
    }

    // A running game whose next figure finds its start cell taken.
    void EndGameWithScore(int score, int level = 1)
    {
        StartWith(6);
        // The first tick brings the square into the well and sets Falling, which the loop below
        // needs: a start alone leaves Falling false, and the loop would end before anything had
        // landed.
        game.Timer1Timer();
        while (game.Falling) {
            game.Timer1Timer();
        }
        // Row 1, column 7 is part of each of the seven base shapes when its box starts at column
        // 6, so this one block stops the next figure whatever kind was drawn.
        game.Board(1, 7) = 9;
        // Score and level are set only after the landing, because a landing pays points of its
        // own. Set earlier, a score of 100 would have grown by the time the game ends.
        game.Score = score;
        game.Level = static_cast<std::uint8_t>(level);
        // Clearing the records here leaves the messages, dialogs and paints of the last tick alone
        // in them, which is why callers can expect exactly one message.
        ForgetCalls();
        game.Timer1Timer();
    }
};

TEST_F(GameControlTest, StartClearsEverythingAndEntersTheRunningState)
{
    // The chosen level 3 differs from the 7 left in the game, so the checks can tell a level taken
    // from the options from one carried over.
    options.Level = 3;
    game.Board.Fill(4);
    game.PaintedBoard.Fill(0);
    game.Score = 999;
    game.Level = 7;
    // Flags left over from an interrupted game: a start has to clear all three, since a set InTick
    // holds off ticks and a set Falling would let the move buttons act on an old figure.
    game.InTick = game.KeyBusy = game.Falling = true;
    window.pauseFlat = false;
    random.QueueFigure(2, 6);

    game.sbtStartClick();

    ExpectButtons(false, true, true);
    // With MustRepaint in each cell, the record of what is on screen matches no real cell value,
    // so the whole well counts as changed even though the paint itself is not asked to repaint
    // all.
    EXPECT_EQ(game.PaintedBoard, [] {
        BoardCells all;
        all.Fill(MustRepaint);
        return all;
    }());
    EXPECT_FALSE(game.InTick);
    EXPECT_FALSE(game.KeyBusy);
    EXPECT_FALSE(game.Falling);
    EXPECT_EQ(game.NextKind, 2);
    EXPECT_EQ(game.NextColor, 6);
    EXPECT_EQ(random.seeds, 0);
    EXPECT_EQ(game.Level, 3);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(window.LabelText(GameLabel::Level), "3");
    EXPECT_EQ(window.LabelText(GameLabel::Score), "0");
    EXPECT_EQ(FilledCells(), 0);
    ASSERT_EQ(window.paints.size(), 1u);
    EXPECT_FALSE(window.paints[0].RepaintAll);
    EXPECT_EQ(window.paints[0].Board, BoardCells{});
    EXPECT_EQ(window.timerInterval, 410);
    EXPECT_TRUE(window.timerEnabled);
    // The timer comes last, so no tick can arrive before the well, the labels and the buttons are
    // ready.
    EXPECT_EQ(window.log.back(), "timer on");
    // Even a start from a paused game looks running.
    EXPECT_TRUE(window.pauseFlat);
}

TEST_F(GameControlTest, PauseAndResumeTouchNothingButTheControls)
{
    StartWith(1);
    game.Timer1Timer();
    game.Score = 77;
    const BoardCells board = game.Board;
    ForgetCalls();

    game.sbtPauseClick();
    EXPECT_FALSE(window.timerEnabled);
    // Pause stays enabled while the game is paused, because the same button resumes it; only the
    // moves are locked.
    ExpectButtons(false, true, false);
    EXPECT_FALSE(window.pauseFlat);

    game.sbtPauseClick();
    EXPECT_TRUE(window.timerEnabled);
    ExpectButtons(false, true, true);
    EXPECT_TRUE(window.pauseFlat);
    // Just the resume starts a countdown. The pause only switches the timer off.
    EXPECT_EQ(window.countdownStarts, 1);

    EXPECT_EQ(game.Board, board);
    EXPECT_EQ(game.Score, 77);
    EXPECT_TRUE(game.Falling);
    EXPECT_TRUE(window.paints.empty());
}

TEST_F(GameControlTest, AScoreEqualToTheTenthEntryIsNotEnough)
{
    // The tenth default entry holds 100 points, so this game ends with exactly 100. The comparison
    // is strict: a tie opens no dialog and adds nothing.
    EndGameWithScore(window.hallOfFame[9].Score);

    EXPECT_TRUE(window.dialogCaptions.empty());
    EXPECT_TRUE(window.added.empty());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Kind, MessageKind::Information);
    EXPECT_EQ(window.messages[0].Text, NotEnoughText);
}

TEST_F(GameControlTest, OnePointMoreEarnsAPlaceAndRefreshesTheBestScoreBox)
{
    window.typedRecord = {"Alice", "Again!"};
    window.labels[GameLabel::HiScore] = "stale";
    // This gives 101, just above the tenth entry's 100 and far below the best entry's 1000.
    const int score = window.hallOfFame[9].Score + 1;

    EndGameWithScore(score, 4);

    EXPECT_EQ(window.dialogCaptions, std::vector<std::string>{"Your Score: " + std::to_string(score) + " Points"});
    ASSERT_EQ(window.added.size(), 1u);
    EXPECT_EQ(window.added[0].Name, "Alice");
    EXPECT_EQ(window.added[0].Quote, "Again!");
    EXPECT_EQ(window.added[0].Score, score);
    // The level stored is the one reached in the game. It has to be read before game over puts
    // Level back to the one in the options.
    EXPECT_EQ(window.added[0].Level, 4);
    // Not the best entry, yet the box is read again.
    EXPECT_EQ(window.LabelText(GameLabel::HiScore), "1000");
    EXPECT_EQ(window.LabelText(GameLabel::Label5), "Player 1");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Kind, MessageKind::Information);
    EXPECT_EQ(window.messages[0].Text, CongratulationsText);
}

TEST_F(GameControlTest, AnEmptyNameIsEnteredAllTheSame)
{
    window.typedRecord = {"", ""};

    EndGameWithScore(5000);

    ASSERT_EQ(window.added.size(), 1u);
    EXPECT_EQ(window.added[0].Score, 5000);
    // An empty name in first place is shown as "Highscore", so the box never has a blank title.
    // The hint puts quotation marks around the quote, and an empty quote leaves just the two
    // marks.
    EXPECT_EQ(window.LabelText(GameLabel::Label5), "Highscore");
    EXPECT_EQ(window.bestScoreHint, "\"\"");
}

TEST_F(GameControlTest, AfterGameOverTheWindowIsIdleAndShowsTheFinishedGame)
{
    options.Level = 2;

    EndGameWithScore(60, 3);
    const BoardCells finalPicture = game.Board;

    // The labels keep the final 60 and 3 although the fields behind them are already reset to 0
    // and the option level 2. Updating the labels after the reset would wipe the result off the
    // screen.
    EXPECT_EQ(window.LabelText(GameLabel::Score), "60");
    EXPECT_EQ(window.LabelText(GameLabel::Level), "3");
    EXPECT_FALSE(game.Falling);
    // InTick stays set after game over and works as a lock: the late tick below neither changes
    // the well nor reports the end a second time. The next start releases it.
    EXPECT_TRUE(game.InTick);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Level, 2);
    EXPECT_FALSE(window.timerEnabled);
    ExpectButtons(true, false, false);
    ASSERT_FALSE(window.paints.empty());
    EXPECT_FALSE(window.paints.back().RepaintAll);
    EXPECT_EQ(window.log.back(), "paint");

    game.Timer1Timer();
    EXPECT_EQ(game.Board, finalPicture);
    EXPECT_EQ(window.messages.size(), 1u);

    // The figure is queued before the start, because the start already draws the next kind and
    // color.
    random.QueueFigure(4, 1);
    game.sbtStartClick();
    EXPECT_FALSE(game.InTick);
    game.Timer1Timer();
    EXPECT_TRUE(game.Falling);
}

TEST_F(GameControlTest, TicksDuringTheNewRecordDialogDoNothing)
{
    // A tick that got through while the dialog is open would find the start cell still taken and
    // end the game again, giving a second dialog, entry and message. The score of 5000 beats the
    // tenth entry, so the dialog does open.
    window.tickDuringDialog = true;

    EndGameWithScore(5000);

    EXPECT_EQ(window.dialogCaptions.size(), 1u);
    EXPECT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.added.size(), 1u);
}

TEST_F(GameControlTest, ADamagedFileAtGameOverShowsOnlyTheErrorAndKeepsTheDefaults)
{
    // The planted entry makes the recovery visible: once the defaults are back, the first place
    // belongs to "Player 1" again. The 5000 points would have earned a place, yet they are not
    // entered after the damage.
    window.hallOfFame[0] = {"Someone", "was here", 99999, 10};
    window.scoresDamaged = true;

    EndGameWithScore(5000);

    EXPECT_EQ(window.recoveries, 1);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Kind, MessageKind::Error);
    EXPECT_TRUE(window.dialogCaptions.empty());
    EXPECT_TRUE(window.added.empty());
    EXPECT_EQ(window.hallOfFame[0].Name, "Player 1");
    ExpectButtons(true, false, false);
    EXPECT_FALSE(window.timerEnabled);
    EXPECT_EQ(game.Score, 0);
}

// A hall-of-fame file that fails at one of the steps of game over: gone, a
// folder in its place, or unwritable by the time the game ends.
struct FailingStepCase {
    const char* Name;
    HallOfFameCall Failing;
    bool DialogShown;  // the new-record dialog came before the failure
    bool EntryStored;  // the new entry reached the list before the failure
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name of a failing
// case instead of its raw bytes.
void PrintTo(const FailingStepCase& step, std::ostream* out)
{
    *out << step.Name;
}

class FailingHallOfFameTest : public GameControlTest, public ::testing::WithParamInterface<FailingStepCase> {};

TEST_P(FailingHallOfFameTest, TheReasonIsReportedTheGameEndsAndTheNextGamePlays)
{
    const FailingStepCase& step = GetParam();
    // The failure is armed before the game is played, but it takes effect only in the last tick,
    // where the hall of fame is consulted.
    window.failingCall = step.Failing;
    window.failureText = "Cannot open the high-score file \"/home/me/Zelvik.dat\": Is a directory";
    options.Level = 2;

    EndGameWithScore(5000, 3);

    // Only the failure, with its reason; no "Game over" box follows it.
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Kind, MessageKind::Error);
    EXPECT_EQ(window.messages[0].Text, "Cannot open the high-score file \"/home/me/Zelvik.dat\": Is a directory");
    EXPECT_EQ(window.dialogCaptions.size(), step.DialogShown ? 1u : 0u);
    // A failure is no damage: the list is neither reset nor changed by it.
    EXPECT_EQ(window.recoveries, 0);
    EXPECT_EQ(window.added.size(), step.EntryStored ? 1u : 0u);
    // A stored 5000 goes in above the old best of 1000 and pushes the last entry out, so the tenth
    // place rises from 100 to 200. Without storing, both ends of the list keep their defaults.
    EXPECT_EQ(window.hallOfFame[0].Score, step.EntryStored ? 5000 : 1000);
    EXPECT_EQ(window.hallOfFame[9].Score, step.EntryStored ? 200 : 100);

    // The end of the game as after any other: idle, the final score shown.
    EXPECT_FALSE(window.timerEnabled);
    ExpectButtons(true, false, false);
    EXPECT_TRUE(window.pauseFlat);
    EXPECT_FALSE(game.Falling);
    EXPECT_TRUE(game.InTick);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Level, 2);
    EXPECT_EQ(window.LabelText(GameLabel::Score), "5000");
    EXPECT_EQ(window.log.back(), "paint");

    // The next game starts in an empty well and its figure answers the moves.
    window.failingCall = HallOfFameCall::None;
    StartWith(3, 5);
    EXPECT_EQ(FilledCells(), 0);
    game.Timer1Timer();
    ASSERT_TRUE(game.Falling);
    game.sbtLeftClick();
    // A figure enters with Column 5, so one move to the left gives 4. The move works only if the
    // lock left by the failed game is gone.
    EXPECT_EQ(game.FallingPiece.Column, 4);
    EXPECT_EQ(CellsHolding(5).size(), 4u);
    EXPECT_TRUE(window.timerEnabled);
}

// The cases follow the order of the steps: the first two fail before the dialog, the third after
// the dialog but before the entry is stored, and the last when both are done.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingHallOfFameTest,
    ::testing::Values(FailingStepCase{"Verify", HallOfFameCall::Verify, false, false},
                      FailingStepCase{"ReadingTheLastEntry", HallOfFameCall::ReadLastEntry, false, false},
                      FailingStepCase{"AddingTheNewEntry", HallOfFameCall::AddEntry, true, false},
                      FailingStepCase{"ReadingTheBestEntryAfterwards", HallOfFameCall::ReadBestEntry, true, true}),
    [](const ::testing::TestParamInfo<FailingStepCase>& info) { return std::string(info.param.Name); });

TEST_F(GameControlTest, AFailingHallOfFameAtTheEndOfADropLeavesTheTimerOff)
{
    window.failingCall = HallOfFameCall::Verify;
    StartWith(6);
    game.Timer1Timer();
    game.Board(1, 7) = 9;
    // This block lies right under the square, which fills rows 1 and 2 of columns 6 and 7. The
    // drop therefore cannot move it, and the next figure finds its start cells taken within the
    // same click.
    game.Board(3, 6) = 9;

    game.sbtDownClick();

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Kind, MessageKind::Error);
    // A drop that does not end the game leaves the timer running, so the click must notice that
    // the game is over and not switch it on again.
    EXPECT_FALSE(window.timerEnabled);
    ExpectButtons(true, false, false);
    EXPECT_TRUE(game.InTick);
}

TEST_F(GameControlTest, AGameEndedByTheDropLeavesAnIdleWindowAndTheNextGameRuns)
{
    StartWith(6);
    game.Timer1Timer();
    game.Board(1, 7) = 9;
    game.Board(3, 6) = 9;
    game.sbtDownClick();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_FALSE(window.timerEnabled);
    ExpectButtons(true, false, false);

    // A dialog opened now finds no running game to pause.
    if (window.Timer1Enabled()) {
        game.sbtPauseClick();
    }
    EXPECT_TRUE(window.pauseFlat);

    game.sbtStartClick();
    EXPECT_TRUE(window.pauseFlat);
    EXPECT_TRUE(window.timerEnabled);
    ExpectButtons(false, true, true);
}

TEST_F(GameControlTest, ANewGameFromAPausedOneStartsRunning)
{
    StartWith(6);
    game.Timer1Timer();
    game.sbtPauseClick();
    // Makes sure the game really is paused, since otherwise the checks after the new start would
    // prove nothing.
    ASSERT_FALSE(window.pauseFlat);

    StartWith(0);

    EXPECT_TRUE(window.pauseFlat);
    EXPECT_TRUE(window.timerEnabled);
    ExpectButtons(false, true, true);
}

TEST_F(GameControlTest, RowsRemovedUnderTheNewFigureThatPushBlocksIntoItEndTheGame)
{
    // Row 1 holds a block beside the start cells of the next figure (.X./XXX);
    // the square that lands completes row 23, and the shift moves that block
    // into the new figure's lower row.
    StartWith(6, 2);
    random.QueueFigure(0, 3);
    SetRow(1, ".......#..");
    SetRow(23, "..########");
    game.Timer1Timer();
    // Five moves take the square from Column 5 to 0, over the gap in columns 1 and 2 of row 23.
    for (int i = 0; i < 5; ++i) {
        game.sbtLeftClick();
    }
    while (game.Falling) {
        game.Timer1Timer();
    }
    ASSERT_EQ(RowText(23), "22########");
    // 13 blocks: one in row 1, two of the square in row 22 and ten in row 23. After the full row
    // goes, 3 must be left, which also shows that the refused figure was not written into the
    // well.
    const int blocks = FilledCells();

    game.Timer1Timer();

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].Text, NotEnoughText);
    // Row 23 went and everything above moved down; no block was lost.
    EXPECT_EQ(RowText(23), "22........");
    EXPECT_EQ(RowText(2), ".......#..");
    EXPECT_EQ(RowText(1), "..........");
    EXPECT_EQ(FilledCells(), blocks - 10);
    EXPECT_FALSE(window.timerEnabled);
}

struct TitleCase {
    const char* Name;
    const char* Title;
};

class BestScoreTitleTest : public EngineTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(BestScoreTitleTest, LongNamesAreCutByCharacters)
{
    window.hallOfFame[0] = {GetParam().Name, "Born to win", 4321, 5};

    // Called directly, as the title depends only on the first entry and needs no game.
    game.ShowBestScore();

    EXPECT_EQ(window.LabelText(GameLabel::HiScore), "4321");
    EXPECT_EQ(window.LabelText(GameLabel::Label5), GetParam().Title);
    EXPECT_EQ(window.bestScoreHint, "\"Born to win\"");
}

// Up to ten characters stay as they are; a longer name keeps its first eight and gets two dots, so
// the title never exceeds ten.
INSTANTIATE_TEST_SUITE_P(
    Names, BestScoreTitleTest,
    ::testing::Values(TitleCase{"", "Highscore"}, TitleCase{"Bob", "Bob"}, TitleCase{"Abcdefghij", "Abcdefghij"},
                      TitleCase{"Abcdefghijk", "Abcdefgh.."}, TitleCase{"Abcdefghijkl", "Abcdefgh.."},
                      // Ten characters in more than ten bytes, and eleven with a
                      // two-byte character right at the cut.
                      TitleCase{"Příliš žlu", "Příliš žlu"}, TitleCase{"Žluťoučký k", "Žluťoučk.."}),
    [](const ::testing::TestParamInfo<TitleCase>& info) {
        const std::string name = info.param.Name;
        // In UTF-8, continuation bytes have 10 as their top two bits, so counting the other bytes
        // counts characters.
        const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
        // Test names must be unique and may not contain spaces, so they are built from the length.
        // The prefix keeps the two names of 10 characters apart, and likewise those of 11.
        return std::string(ascii ? "Ascii" : "Accented") + "Name" + std::to_string(characters) + "Chars";
    });

}  // namespace
}  // namespace zelvik::test
