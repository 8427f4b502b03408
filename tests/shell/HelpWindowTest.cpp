/*
 * Holds the help text against the game it describes and checks the window that shows it. The
 * content tests turn the HTML into plain text and search it, first for fixed phrases, then for
 * numbers obtained by running a real Game on a stub window, so a changed rule makes an outdated
 * help fail. The window tests go through ShowHelpWindow and OpenHelpWindow, which share one open
 * window. For that reason each of them closes or deletes its window before it ends.
 */
#include "HelpWindow.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <array>
#include <string>

#include "Artwork.h"
#include "Game.h"
#include "GameOptions.h"
#include "RandomSource.h"
#include "StubGameWindow.h"

namespace zelvik {
namespace {

// A QTextDocument renders the HTML without a window. Tags and entities are gone from the result,
// so tests can search for the words as a reader sees them.
QString PlainHelp()
{
    QTextDocument document;
    document.setHtml(HelpHtml("/home/player/.local/share/zelvik"));
    return document.toPlainText();
}

struct HelpTopic {
    const char* Name;
    QString Text;
};

// One test per phrase, so a failure names the topic that the help no longer explains.
class HelpContentTest : public ::testing::TestWithParam<HelpTopic> {};

TEST_P(HelpContentTest, HelpExplains)
{
    EXPECT_TRUE(PlainHelp().contains(GetParam().Text)) << GetParam().Text.toStdString();
}

// The points the game really counts, not the captions of the help box.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpContentTest,
    ::testing::Values(HelpTopic{"PreviewBonus", QStringLiteral("adds 11 points")},
                      HelpTopic{"PointerCost", QStringLiteral("takes 5 points off")},
                      HelpTopic{"DropBonusWithoutFalling",
                                QStringLiteral("a figure that cannot fall any further earns it too")},
                      HelpTopic{"RowBonus", QStringLiteral("30 for two rows, 45 for three and 60 for four")},
                      HelpTopic{"TurnKeys", QStringLiteral("Up arrow, Home, Insert")},
                      HelpTopic{"DropKeys", QStringLiteral("Down arrow, Space, End, Delete")},
                      HelpTopic{"Files", QStringLiteral("Zelvik.ini")},
                      HelpTopic{"UserFolder", QStringLiteral("~/.local/share/zelvik")},
                      HelpTopic{"ThisCopysFolder", QStringLiteral("/home/player/.local/share/zelvik")},
                      HelpTopic{"StartLevelOption", QStringLiteral("Skill Level")},
                      HelpTopic{"SmallScreen", QStringLiteral("the window shows the largest block size that fits")},
                      HelpTopic{"SavedOptionsSetTheLevel",
                                QStringLiteral("Saving the options during a game sets that game to this level")},
                      HelpTopic{"LevelCheckedOnLanding", QStringLiteral("Each time a figure lands, the level rises")},
                      HelpTopic{"F1Pauses", QStringLiteral("a running game pauses and stays paused")},
                      HelpTopic{"F2AsksNothing", QStringLiteral("start a new one at once, without asking")},
                      HelpTopic{"EscPauses", QStringLiteral("pause; with Minimize to system tray on")},
                      HelpTopic{"NewHallOfFame", QStringLiteral("so the first record needs more than 800")},
                      HelpTopic{"NameAndQuoteLengths",
                                QStringLiteral("a name (up to 10 characters) and a quote (up to 70 characters")},
                      HelpTopic{"PausedGameClosesWithoutAQuestion", QStringLiteral("closes without a question")},
                      HelpTopic{"DamagedHallOfFameReplaced", QStringLiteral("replaced by the ten made-up games")},
                      HelpTopic{"DefaultOptions", QStringLiteral("Skill Level 1, Block Size 16 and a navy background")},
                      HelpTopic{"UnreadableSettings", QStringLiteral("Error reading program configuration!")},
                      HelpTopic{"UnwritableSettings", QStringLiteral("Error saving program configuration!")},
                      HelpTopic{"HelpClosesOnEsc", QStringLiteral("Esc or Ctrl+W closes the help")},
                      HelpTopic{"IniWrittenAtClose", QStringLiteral("change it by hand only while the game is closed")},
                      HelpTopic{"XdgDataHome", QStringLiteral("$XDG_DATA_HOME/zelvik")}),
    [](const ::testing::TestParamInfo<HelpTopic>& info) { return std::string(info.param.Name); });

// The engine's own reading: the points one landing of this kind earns
// under these options.
int LandingScore(const GameOptions& options, int kind)
{
    // The whole score is returned as the landing's points, which relies on a new game starting at
    // zero. The kind is set by hand and ScoreLanding called directly, so neither the random seed
    // nor any play on the board has an influence.
    StubGameWindow window;
    ClockSeededRandom random(1);
    Game game(window, options, random);
    game.FallingPiece.Kind = static_cast<std::uint8_t>(kind);
    game.ScoreLanding();
    return game.Score;
}

// The level a landing leaves a level-1 game at, the score after it being
// `score`; the square earns the same under every option checked here.
int LevelAfterLandingAt(int score)
{
    StubGameWindow window;
    ClockSeededRandom random(1);
    const GameOptions options{.Preview = true, .Pointer = false};
    Game game(window, options, random);
    constexpr int Square = 6;
    // Starts lower by exactly what the square earns, so that the score is the wanted one after the
    // landing. For small scores this start is negative, which does no harm here.
    game.Score = score - LandingPoints[Square];
    // Starts from the lowest level, so the result is the level that the score alone gives.
    game.Level = 1;
    game.FallingPiece.Kind = Square;
    game.ScoreLanding();
    return game.Level;
}

TEST(HelpContent, LandingPointsAndFallSpeedsAreTheEnginesOwn)
{
    const QString help = PlainHelp();
    // Each figure's row ends in its points; each level's row in the score
    // above which the engine gives that level, and its interval.
    for (int points : LandingPoints) {
        // Only white space may stand between the closing parenthesis and the number, and the line
        // must end after it. So a search for 3 does not match a row that ends in 13 or 35.
        EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("\\)\\s*%1\\n").arg(points)))) << points;
    }
    // Eleven entries let the level be the index directly; the loop below uses 1 to 10.
    std::array<int, 11> lowestScore{};
    // Counting down, each score overwrites the entry of its level, so what remains is the lowest
    // score at which that level is given.
    for (int score = 10000; score >= 0; --score) {
        lowestScore[LevelAfterLandingAt(score)] = score;
    }
    for (int level = 1; level <= 10; ++level) {
        // The help names the score to be exceeded, one less than the lowest that counts: if a
        // level began at 1001, its row would say 1000. Level 1 has no such limit, so any word is
        // accepted there.
        const QString above = level == 1 ? QStringLiteral("\\S+") : QString::number(lowestScore[level] - 1);
        // The row is tied to the start of a line and white space must follow the level, so level 1
        // cannot be found in the row of level 10.
        const QRegularExpression row(
            QStringLiteral("(^|\\n)%1\\s+%2\\s+%3 ms").arg(level).arg(above).arg(LevelInterval(level)));
        EXPECT_TRUE(help.contains(row)) << "level " << level << " from " << lowestScore[level];
    }
}

TEST(HelpContent, PointsForOptionsAreTheEnginesOwn)
{
    const QString help = PlainHelp();
    // The two other sets differ from this one in a single option each. Subtracting the scores of
    // the same figure cancels its own points and leaves just that option's effect.
    const GameOptions plain{.Preview = true, .Pointer = false};
    const GameOptions noPreview{.Preview = false, .Pointer = false};
    const GameOptions pointer{.Preview = true, .Pointer = true};
    const int previewBonus = LandingScore(noPreview, 0) - LandingScore(plain, 0);
    // Subtracted the other way round, since the pointer lowers the score and the help gives the
    // cost as a positive number.
    const int pointerCost = LandingScore(plain, 0) - LandingScore(pointer, 0);
    EXPECT_TRUE(help.contains(QStringLiteral("adds %1 points").arg(previewBonus))) << previewBonus;
    EXPECT_TRUE(help.contains(QStringLiteral("takes %1 points off").arg(pointerCost))) << pointerCost;

    // What a figure earns with the settings a new player has.
    int fewest = 1000;
    int most = -1000;
    for (int kind = 0; kind < PieceKinds; ++kind) {
        // GameOptions{} holds the defaults, so this range follows them if they change, unlike the
        // sets above that name their options.
        fewest = std::min(fewest, LandingScore(GameOptions{}, kind));
        most = std::max(most, LandingScore(GameOptions{}, kind));
    }
    EXPECT_TRUE(help.contains(QStringLiteral("a figure earns %1 to %2 points").arg(fewest).arg(most)))
        << fewest << " to " << most;
}

TEST(HelpContent, DropBonusFromTheTopIsTheEnginesOwn)
{
    StubGameWindow window;
    ClockSeededRandom random(1);
    // Preview on and pointer off add and cost nothing, so the score after the drop is made up of
    // landing points and drop bonus alone.
    const GameOptions options{.Preview = true, .Pointer = false};
    Game game(window, options, random);
    game.sbtStartClick();
    // Calls the timer's handler by hand, so no real time passes. The two assertions make sure that
    // a figure is falling and still in the top row, without which the bonus would not be the one
    // for a full drop.
    game.Timer1Timer();
    ASSERT_TRUE(game.Falling);
    ASSERT_EQ(game.FallingPiece.Row, 0);
    // Must be read before the drop, because the falling piece may be a different one afterwards.
    const int kind = game.FallingPiece.Kind;
    game.sbtDownClick();
    const int dropBonus = game.Score - LandingPoints[kind];
    EXPECT_TRUE(PlainHelp().contains(QStringLiteral("%1 points for a drop from the very top").arg(dropBonus)))
        << dropBonus;
}

TEST(HelpContent, FolderNameIsEscaped)
{
    // The folder name contains characters that mean something in HTML. Unescaped, the b would be
    // taken as a tag and vanish from the text.
    const QString html = HelpHtml("/tmp/<b>&x");
    EXPECT_TRUE(html.contains(QStringLiteral("/tmp/&lt;b&gt;&amp;x")));
    // The placeholder must be gone, or the reader would see it in place of the folder.
    EXPECT_FALSE(html.contains(QStringLiteral("@DATA_FOLDER@")));
}

TEST(HelpWindow, ShowsOneWindowAndRaisesItAgain)
{
    ShowHelpWindow("/data");
    // A QPointer turns null when its window is deleted, which is what the end of this test looks
    // for.
    QPointer<HelpWindow> first = OpenHelpWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Zelvik '2000 Help"));
    // Qt quits when the last window that has this attribute is closed. Without it, an open help
    // window does not keep the program running after the game is closed.
    EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(first->Browser()->toPlainText().contains(QStringLiteral("How to play")));

    // Hiding is not closing: the next call has to bring back this same window, not make a second
    // one.
    first->hide();
    ShowHelpWindow("/data");
    EXPECT_EQ(OpenHelpWindow(), first.data());
    EXPECT_TRUE(first->isVisible());

    first->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. After that
    // OpenHelpWindow must report null, not a dangling pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST(HelpWindow, OpenedFromAModalDialogBelongsToIt)
{
    QDialog dialog;
    HelpWindow* shown = nullptr;
    // Begins as true, so the test fails if the timer's function never ran. A window that is not a
    // child of the modal dialog would be shut off from input, which is what this flag stands for.
    bool blocked = true;
    QTimer::singleShot(0, &dialog, [&] {
        ShowHelpWindow("/data");
        shown = OpenHelpWindow();
        blocked = shown == nullptr || shown->parentWidget() != &dialog;
        dialog.accept();
    });
    // Ends the dialog with -1 after five seconds, so a failure shows up as a wrong result and not
    // as a hanging test.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(shown->parentWidget(), &dialog);
    // The window outlives the closed dialog, being its child. Deleting it here leaves none open
    // for the next test.
    delete shown;
}

// Icons cannot be compared directly, so both are drawn at one size and in one format and then
// compared by their pixels.
QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// From the main window (F1) no modal dialog is open; from the Help box's F1
// line the help belongs to that box. Either way it shows the game's icon.
TEST(HelpWindow, HasTheGamesIconHoweverItIsOpened)
{
    const QImage gameIcon = IconImage(AppIcon());
    // Two null images are equal, so without this check a missing icon would pass.
    ASSERT_FALSE(gameIcon.isNull());

    ShowHelpWindow("/data");
    QPointer<HelpWindow> fromMain = OpenHelpWindow();
    ASSERT_NE(fromMain, nullptr);
    ASSERT_EQ(fromMain->parentWidget(), nullptr);
    EXPECT_TRUE(IconImage(fromMain->windowIcon()) == gameIcon) << "opened from the main window";
    // Has to go before the second half, or ShowHelpWindow would find this window open and raise it
    // instead of making one for the dialog.
    delete fromMain.data();

    QDialog dialog;
    bool opened = false;
    QImage fromDialogIcon;
    QTimer::singleShot(0, &dialog, [&] {
        ShowHelpWindow("/data");
        // The parent is checked too, so the icon is known to come from a window that belongs to
        // the dialog. The image is taken here, while that window is known to exist.
        if (HelpWindow* shown = OpenHelpWindow(); shown != nullptr && shown->parentWidget() == &dialog) {
            opened = true;
            fromDialogIcon = IconImage(shown->windowIcon());
        }
        dialog.accept();
    });
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_TRUE(opened) << "the help did not open from the dialog";
    EXPECT_TRUE(fromDialogIcon == gameIcon) << "opened from a dialog";
    delete OpenHelpWindow();
}

// Closes tells whether the key should close the window, so the same test covers keys that must
// leave it open.
struct CloseKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Closes;
};

class HelpWindowKeyTest : public ::testing::TestWithParam<CloseKey> {};

// Pressed where the keyboard is, in the help's text.
TEST_P(HelpWindowKeyTest, ClosesOnEscAndCtrlW)
{
    ShowHelpWindow("/data");
    QPointer<HelpWindow> window = OpenHelpWindow();
    ASSERT_NE(window, nullptr);
    // Keyboard shortcuts take effect only in the active window, so the key must not be sent before
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // With the focus in the text, the key reaches the browser first. The test shows that the
    // browser does not keep it from closing the window.
    window->Browser()->setFocus();
    ASSERT_TRUE(window->isVisible());

    QTest::keyClick(window->Browser(), GetParam().Key, GetParam().Modifiers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.isNull(), GetParam().Closes);
    // Removes the window after a key that left it open; after the others the pointer is null and
    // delete does nothing.
    delete window.data();
}

// W without Ctrl shows that the modifier matters, and Enter that not just any key closes the help.
INSTANTIATE_TEST_SUITE_P(Keys, HelpWindowKeyTest,
                         ::testing::Values(CloseKey{"Esc", Qt::Key_Escape, Qt::NoModifier, true},
                                           CloseKey{"CtrlW", Qt::Key_W, Qt::ControlModifier, true},
                                           CloseKey{"PlainW", Qt::Key_W, Qt::NoModifier, false},
                                           CloseKey{"Enter", Qt::Key_Return, Qt::NoModifier, false}),
                         [](const ::testing::TestParamInfo<CloseKey>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
