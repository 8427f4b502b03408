// The main window: start-up, game control through its buttons, and the end
// of a game with and without a new record.
#include <QDir>
#include <QFileInfo>

#include "Bevel.h"
#include "DefaultScores.h"
#include "Frames.h"
#include "KeyCodes.h"
#include "MainWindowFixture.h"

namespace zelvik::test {
namespace {

// Both texts are compared as a whole, so a changed space or line break in the message box fails
// the tests too.
const QString NotEnough = QStringLiteral("Well done... but not enough.\n\nGame over !");
const QString Congratulations = QStringLiteral(
    "Congratulations again!\n\n...but will you be able to achieve those points again\n(or do it even *better*) "
    "??\n\nGame over !");

// Start alone has to leave a complete hall-of-fame file behind. Its 1144 bytes are 11 times 104,
// the step from one entry to the next that the damage tests below rely on.
TEST_F(MainWindowTest, FirstStartInAnEmptyFolder)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QFileInfo(PathOf("Zelvik.dat")).size(), 1144);
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.ini")));  // first written at close

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zelvik '2000"));
    // The width is 10 blocks of the default 16 pixels plus 86. The height is 3 more than 23 * 16 +
    // 14 = 382, so the sum that holds for 24-pixel blocks in a later test cannot be used for this
    // size.
    EXPECT_EQ(window->size(), QSize(246, 385));
    EXPECT_EQ(window->lblLevel->text(), QStringLiteral("1"));
    EXPECT_EQ(window->lblScore->text(), QStringLiteral("0"));
    EXPECT_EQ(window->lblHiScore->text(), QStringLiteral("8000"));
    // The best default name has 12 characters: its first 8 and "..".
    const QString best = QString::fromUtf8(DefaultNames[10].data(), static_cast<int>(DefaultNames[10].size()));
    // Stops the test if the default name changes length, because only a long name exercises the
    // shortening. The six letters of Tester in the record test are shown whole.
    ASSERT_EQ(best.size(), 12);
    EXPECT_EQ(window->Label5->text(), best.left(8) + QStringLiteral(".."));
    const QString quote = QString::fromUtf8(DefaultQuotes[10].data(), static_cast<int>(DefaultQuotes[10].size()));
    EXPECT_EQ(window->Label5->toolTip(), QLatin1Char('"') + quote + QLatin1Char('"'));
    EXPECT_EQ(window->lblHiScore->toolTip(), window->Label5->toolTip());
    EXPECT_EQ(window->Bevel4->toolTip(), window->Label5->toolTip());

    // Idle: only Start of the game buttons is enabled; the timer waits at level 1's pace.
    EXPECT_TRUE(window->sbtStart->isEnabled());
    EXPECT_FALSE(window->sbtPause->isEnabled());
    EXPECT_FALSE(window->sbtLeft->isEnabled());
    EXPECT_FALSE(window->Timer1.Enabled());
    EXPECT_EQ(window->Timer1.Interval(), 610);
}

// 300 does not fit the range 0 to 255 that a stored level may have, so reading the options fails
// and Start returns false after one error box.
TEST_F(MainWindowTest, StoredLevelOutsideAByteEndsTheProgramWithNothingWritten)
{
    WriteFile("Zelvik.ini", "[Options]\nLevel=300\n");
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Error reading program configuration!"));
    // No hall of fame exists yet, which shows that the options are read before that file is
    // created. The settings file must also keep its bytes, so the player can still correct it by
    // hand.
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.dat")));
    EXPECT_EQ(ReadFile("Zelvik.ini"), QByteArray("[Options]\nLevel=300\n"));
}

TEST_F(MainWindowTest, HallOfFameThatCannotBeCreatedEndsTheProgram)
{
#ifdef Q_OS_WIN
    // On Windows QFile::link makes a shortcut file, which does not redirect an open of the path,
    // so the failure could not be produced there. GTEST_SKIP also returns from the test body.
    GTEST_SKIP() << "needs a symbolic link";
#endif
    // A link to a folder that does not exist: no file there, and none can be made.
    ASSERT_TRUE(QFile::link(PathOf("missing/Zelvik.dat"), PathOf("Zelvik.dat")));
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Error creating HighScore file!"));
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.ini")));
}

// Level 0 lies inside the accepted range 0 to 255, so the start succeeds. Only the display and the
// timer treat it as level 1, while Options keeps the 0.
TEST_F(MainWindowTest, StoredLevelZeroShowsLevelOneAndKeepsTheSetting)
{
    WriteFile("Zelvik.ini", "[Options]\nLevel=0\nBlockSize=24\nPointer=0\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(window->lblLevel->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Timer1.Interval(), 610);
    EXPECT_EQ(window->Options.Level, 0);
    // With 24-pixel blocks this is 240 + 86 = 326 wide and 552 + 14 = 566 high.
    EXPECT_EQ(window->size(), QSize(10 * 24 + 86, 23 * 24 + 14));
}

TEST_F(MainWindowTest, DamagedHallOfFameIsReplacedAtStartUp)
{
    ASSERT_TRUE(Start());
    // The first window must be gone before the bytes change, so that the second Start is the one
    // that meets the damage.
    window.reset();
    QByteArray data = ReadFile("Zelvik.dat");
    // Adding 100 changes the byte whatever its value, since even a wrap past 255 cannot lead back
    // to the same number.
    data[96] = static_cast<char>(data[96] + 100);  // entry 1 gains points, the check record does not know
    WriteFile("Zelvik.dat", data);

    ASSERT_TRUE(Start());
    // Unlike a file that cannot be created, a damaged one does not end the program: the box
    // appears, Start still returns true and the best default score is back.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Sorry, but your HighScore file has been damaged!"));
    EXPECT_EQ(window->lblHiScore->text(), QStringLiteral("8000"));
}

TEST_F(MainWindowTest, StartPauseAndResumeThroughTheButtons)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    EXPECT_TRUE(window->Timer1.Enabled());
    EXPECT_FALSE(window->sbtStart->isEnabled());
    for (SpeedButton* button :
         {window->sbtPause, window->sbtLeft, window->sbtTurn, window->sbtRight, window->sbtDown}) {
        EXPECT_TRUE(button->isEnabled());
    }
    // The tick is called by hand, so the test does not wait 610 ms for the timer. After this first
    // tick a figure is falling.
    window->Engine.Timer1Timer();
    EXPECT_TRUE(window->Engine.Falling);

    window->sbtPause->click();
    EXPECT_FALSE(window->Timer1.Enabled());
    // The button's look carries the state: not flat while paused, flat again once the game runs.
    EXPECT_FALSE(window->sbtPause->isFlat());
    EXPECT_FALSE(window->sbtLeft->isEnabled());

    window->sbtPause->click();
    EXPECT_TRUE(window->Timer1.Enabled());
    EXPECT_TRUE(window->sbtPause->isFlat());
    EXPECT_TRUE(window->sbtDown->isEnabled());
}

TEST_F(MainWindowTest, GameOverWithoutARecord)
{
    ASSERT_TRUE(Start());
    // Taken after Start, because Start is what creates the file in the empty folder.
    const QByteArray before = ReadFile("Zelvik.dat");
    window->sbtStart->click();
    PlayToGameOver();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(boxes[0].Text, NotEnough);
    // Without a record the game end may not touch the file, not even to write the same entries in
    // another form.
    EXPECT_EQ(ReadFile("Zelvik.dat"), before);
    EXPECT_FALSE(window->sbtPause->isEnabled());
    EXPECT_FALSE(window->sbtDown->isEnabled());
    EXPECT_NE(window->lblScore->text(), QStringLiteral("0"));  // the final score stays
}

TEST_F(MainWindowTest, GameOverWithARecordAddsTheEntry)
{
    ASSERT_TRUE(Start());
    std::string caption;
    // Takes the place of the real dialog, which would wait for a player. It keeps the caption for
    // the checks below and answers at once with a name and a quote.
    window->NewRecordDialogOverride = [&](const std::string& text) {
        caption = text;
        return NewRecordText{"Tester", "Got it!"};
    };
    window->sbtStart->click();
    // Set after the click, so that starting the game cannot clear it. The best default entry has
    // 8000.
    window->Engine.Score = 9000;  // better than every default entry
    PlayToGameOver();

    // With start position 0, rfind can match only at the very beginning, so this is a test for a
    // prefix. The number itself is left open, because the drops until the end can add to the 9000.
    EXPECT_EQ(caption.rfind("Your Score: ", 0), 0u);
    EXPECT_NE(caption.find(" Points"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, Congratulations);
    EXPECT_EQ(window->Label5->text(), QStringLiteral("Tester"));
    EXPECT_EQ(window->Label5->toolTip(), QStringLiteral("\"Got it!\""));
    // The size is the same as after the first start, so the new entry displaces an old one instead
    // of making the file longer.
    EXPECT_EQ(QFileInfo(PathOf("Zelvik.dat")).size(), 1144);
    EXPECT_TRUE(window->Scores->Verify());
}

TEST_F(MainWindowTest, DamagedHallOfFameAtGameOverShowsOnlyTheErrorBox)
{
    ASSERT_TRUE(Start());
    bool dialogShown = false;
    window->NewRecordDialogOverride = [&](const std::string&) {
        dialogShown = true;
        return NewRecordText{};
    };
    // The game has to start before the file is damaged: start-up has already checked the file, and
    // the damage must first be noticed at game over.
    window->sbtStart->click();
    QByteArray data = ReadFile("Zelvik.dat");
    // 96 + 104 = 200 is the same byte as in the start-up test, one entry further on.
    data[96 + 104] = static_cast<char>(data[96 + 104] - 100);
    WriteFile("Zelvik.dat", data);
    window->Engine.Score = 9000;
    PlayToGameOver();

    // The file is checked before the player is asked for a name, so even 9000 points bring up no
    // dialog. Afterwards the file passes Verify again.
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Sorry, but your HighScore file has been damaged!"));
    EXPECT_TRUE(window->Scores->Verify());
}

// The hall-of-fame file fails at game over: gone, or a folder in its place,
// before the game ends or while the new record's name is being typed.
enum class FileFault { Deleted, FolderInItsPlace };

// One way for the file to fail, at one moment. Name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct FailingFileCase {
    const char* Name;
    FileFault Fault;
    // When true, the file breaks inside the dialog callback, which needs a record score to be
    // reached. When false, it breaks right after the first tick and the score stays low.
    bool DuringTheNewRecord;
    // The end of the expected message, starting at its colon. The words are the POSIX error texts
    // for a missing file and for a folder opened as a file.
    const char* Reason;
};

class FailingHallOfFameTest : public MainWindowTest, public ::testing::WithParamInterface<FailingFileCase> {
protected:
    // A failed ASSERT leaves only this function, not the test that called it. Being a void
    // function of its own also lets the dialog callback use it, since ASSERT cannot stand in a
    // lambda that returns a value.
    void BreakTheFile()
    {
        // The file has to go first, as mkdir fails while something of that name exists.
        ASSERT_TRUE(QFile::remove(PathOf("Zelvik.dat")));
        if (GetParam().Fault == FileFault::FolderInItsPlace) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Zelvik.dat")));
        }
    }
};

TEST_P(FailingHallOfFameTest, TheReasonIsShownAndTheNextGamePlaysFromTheKeyboard)
{
    const FailingFileCase& c = GetParam();
    ASSERT_TRUE(Start());
    bool dialogShown = false;
    window->NewRecordDialogOverride = [&](const std::string&) {
        dialogShown = true;
        BreakTheFile();
        return NewRecordText{"Tester", "Got it!"};
    };
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    if (c.DuringTheNewRecord) {
        window->Engine.Score = 9000;  // better than every default entry
    } else {
        BreakTheFile();
    }

    // Drops from the keyboard until the game ends.
    for (int i = 0; i < 100 && !window->sbtStart->isEnabled(); ++i) {
        // Start is disabled during a game and enabled at its end, so it marks the end here. The
        // limit of 100 drops keeps a game that never ends from hanging the test.
        window->FormKeyDown(VkSpace);
    }
    ASSERT_TRUE(window->sbtStart->isEnabled()) << "the game did not end";

    EXPECT_EQ(dialogShown, c.DuringTheNewRecord);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Error);
    const QString dat = QString::fromStdString(window->DatPath.string());
    // The message is checked in three parts, its beginning, the quoted path and the reason, so
    // that the wording between them may differ with the operation that failed.
    EXPECT_TRUE(boxes[0].Text.startsWith(QStringLiteral("Cannot "))) << boxes[0].Text.toStdString();
    EXPECT_TRUE(boxes[0].Text.contains(QLatin1Char('"') + dat + QLatin1Char('"'))) << boxes[0].Text.toStdString();
    EXPECT_TRUE(boxes[0].Text.endsWith(QString::fromLatin1(c.Reason))) << boxes[0].Text.toStdString();

    // Idle, as after any game: the final score stays, no key is held busy.
    EXPECT_FALSE(window->Timer1.Enabled());
    EXPECT_FALSE(window->sbtPause->isEnabled());
    EXPECT_FALSE(window->sbtDown->isEnabled());
    // The game ended inside a FormKeyDown call, so this shows that the error did not leave the
    // flag set on its way out.
    EXPECT_FALSE(window->Engine.KeyBusy);
    EXPECT_NE(window->lblScore->text(), QStringLiteral("0"));
    // The folder is left as it was.
    EXPECT_EQ(QFileInfo(PathOf("Zelvik.dat")).isDir(), c.Fault == FileFault::FolderInItsPlace);

    // The next game: an empty well, and a figure that answers the keys.
    window->sbtStart->click();
    EXPECT_TRUE(window->sbtPause->isEnabled());
    EXPECT_TRUE(window->Timer1.Enabled());
    window->Engine.Timer1Timer();
    ASSERT_TRUE(window->Engine.Falling);
    // The falling figure is itself stored in Board.Cells, so an emptied well holds exactly its 4
    // blocks. Anything left from the last game would raise the count.
    int blocks = 0;
    for (auto cell : window->Engine.Board.Cells) {
        blocks += cell != 0 ? 1 : 0;
    }
    EXPECT_EQ(blocks, 4);
    const int column = window->Engine.FallingPiece.Column;
    window->FormKeyDown(VkLeft);
    // The column was taken before the key press, so the check holds wherever the new figure
    // appears.
    EXPECT_EQ(window->Engine.FallingPiece.Column, column - 1);
}

// Both faults are combined with both moments, which gives four tests. The reason depends on the
// fault alone, not on the moment.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailingHallOfFameTest,
    ::testing::Values(
        FailingFileCase{"DeletedDuringTheGame", FileFault::Deleted, false, ": No such file or directory"},
        FailingFileCase{"FolderInItsPlaceDuringTheGame", FileFault::FolderInItsPlace, false, ": Is a directory"},
        FailingFileCase{"DeletedWhileTheNewRecordIsTyped", FileFault::Deleted, true, ": No such file or directory"},
        FailingFileCase{"FolderInItsPlaceWhileTheNewRecordIsTyped", FileFault::FolderInItsPlace, true,
                        ": Is a directory"}),
    [](const ::testing::TestParamInfo<FailingFileCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik::test
