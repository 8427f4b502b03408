// The main window's keyboard, minimizing into the notification area, and
// the close question.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "KeyCodes.h"
#include "MainWindowFixture.h"
#include "ShellOpen.h"
#include "Traybar.h"

namespace zelvik::test {
namespace {

// Drives the main window's handlers directly and checks what keys, minimizing and closing do to a
// game. The key table pairs a starting state with a key: Reach plays the game into that state, a
// snapshot is taken on both sides of the key press, and the expected effect decides which
// differences are checked. Ticks are mostly called by hand, so the game moves without waiting for
// the timer. The later tests cover timing, the tray and the close question, with the notification
// area and the answers scripted.
enum class State {
    Idle,               // before the first game
    BeforeFirstFigure,  // started, the first figure not yet entered
    RunningWithFigure,
    JustLanded,  // a figure has landed by itself, the next not yet entered
    PausedWithFigure,
    PausedJustLandedByEsc,  // paused in that moment by Esc, F1 or the Options
    PausedJustLandedByF1,
    PausedJustLandedByOptions,
    OverByDrop,  // a game ended by a drop
};

// What a key may change, as plain values, so that two snapshots can be compared after the window
// has moved on. The defaulted comparison takes in every member, which makes "nothing happened" a
// single check.
struct Snapshot {
    int Column, Row, Turn;
    bool TimerOn, PauseFlat, Falling;
    std::int32_t Score;
    int Blocks;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TfrmZelvik& w)
{
    int blocks = 0;
    for (auto cell : w.Engine.Board.Cells) {
        blocks += cell != 0 ? 1 : 0;
    }
    return {w.Engine.FallingPiece.Column,
            w.Engine.FallingPiece.Row,
            w.Engine.FallingPiece.Turn,
            w.Timer1.Enabled(),
            w.sbtPause->isFlat(),
            w.Engine.Falling,
            w.Engine.Score,
            blocks};
}

// Each value has its own branch in the key test, which checks just the members that this effect
// concerns.
enum class Effect { Nothing, MovedLeft, MovedRight, Turned, Dropped, Paused, Resumed, NewGame };

struct KeyCase {
    const char* Name;
    State From;
    int Key;
    Effect Expected;
};

class KeyTableTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Needs a started window. The states build on one another: start, first figure, landing,
    // pause, and each returns as soon as it is reached. A failed ASSERT leaves only this function,
    // so the caller has to look for it.
    void Reach(State state)
    {
        if (state == State::Idle) {
            return;
        }
        window->sbtStart->click();
        // A block of an earlier figure at the bottom left: a new game clears it.
        window->Engine.Board(23, 1) = 8;
        if (state == State::BeforeFirstFigure) {
            return;
        }
        window->Engine.Timer1Timer();  // the first figure enters at the top
        ASSERT_TRUE(window->Engine.Falling);
        switch (state) {
        case State::PausedWithFigure:
            window->sbtPause->click();
            return;
        case State::OverByDrop:
            // No tick is called here, so a drop has to bring in the next figure by itself, unlike
            // a landing by tick, after which the well waits for the next tick. That repeats until
            // the stack reaches the top; the limit stops a game that does not end.
            for (int i = 0; i < 100 && !window->sbtStart->isEnabled(); ++i) {
                window->FormKeyDown(VkSpace);
            }
            ASSERT_TRUE(window->sbtStart->isEnabled()) << "the game did not end";
            // Boxes shown by the ending game are forgotten, so that the list starts empty for the
            // key under test.
            boxes.clear();
            return;
        case State::JustLanded:
        case State::PausedJustLandedByEsc:
        case State::PausedJustLandedByF1:
        case State::PausedJustLandedByOptions:
            break;
        // RunningWithFigure needs nothing more than the figure that has just entered.
        default:
            return;
        }
        // Ticks as the timer gives them, until the figure lands on the floor.
        for (int i = 0; i < WellRows && window->Engine.Falling; ++i) {
            window->Engine.Timer1Timer();
        }
        ASSERT_FALSE(window->Engine.Falling) << "the figure did not land";
        // The moment after a landing still belongs to a running game: the timer is on although no
        // figure falls.
        ASSERT_TRUE(window->Timer1.Enabled());
        if (state == State::PausedJustLandedByEsc) {
            // A real Esc arrives as a key down and then as a character, 27. The handlers are
            // called directly here, so both calls are made.
            window->FormKeyDown(VkEscape);
            window->FormKeyPress(QChar(27));
        } else if (state == State::PausedJustLandedByF1) {
            window->FormKeyDown(VkF1);
        } else if (state == State::PausedJustLandedByOptions) {
            // Must be set before the click, which does not return while the Options are open.
            // Closing them leaves the game paused.
            QTimer::singleShot(0, [] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    dialog->close();
                }
            });
            window->sbtOpts->click();
        }
    }
};

TEST_P(KeyTableTest, KeyActsOnlyInTheStatesThatAllowIt)
{
    const KeyCase& c = GetParam();
    // Keeps F1 from opening a real help page on the machine that runs the tests.
    SetShellOpenHook([](const QUrl&) {});
    ASSERT_TRUE(Start());
    Reach(c.From);
    // Without this check the key would be tried in a state that was never reached, and a second,
    // misleading failure would follow.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const Snapshot before = Take(*window);
    window->FormKeyDown(c.Key);
    const Snapshot after = Take(*window);
    SetShellOpenHook({});
    // Holds for every key and state: a flag left set would make the window ignore the keys that
    // follow.
    EXPECT_FALSE(window->Engine.KeyBusy);

    switch (c.Expected) {
    case Effect::Nothing:
        EXPECT_EQ(after, before);
        break;
    case Effect::MovedLeft:
        EXPECT_EQ(after.Column, before.Column - 1);
        break;
    case Effect::MovedRight:
        EXPECT_EQ(after.Column, before.Column + 1);
        break;
    case Effect::Turned:
        // One turn goes a step back through the four positions: 1 becomes (1 + 3) % 4 = 0, and 0
        // becomes 3.
        EXPECT_EQ(after.Turn, (before.Turn + 3) % 4);
        break;
    case Effect::Dropped:
        EXPECT_GE(after.Score, before.Score + 11);  // the drop from the top row alone earns 11
        break;
    case Effect::Paused:
        EXPECT_TRUE(before.TimerOn);
        EXPECT_FALSE(after.TimerOn);
        EXPECT_FALSE(after.PauseFlat);
        // Pausing must not touch the well, so the number of blocks stays the same.
        EXPECT_EQ(after.Blocks, before.Blocks);
        break;
    case Effect::Resumed:
        EXPECT_FALSE(before.TimerOn);
        EXPECT_TRUE(after.TimerOn);
        EXPECT_TRUE(after.PauseFlat);
        EXPECT_EQ(after.Blocks, before.Blocks);
        break;
    case Effect::NewGame:
        // Reach leaves a block at the bottom left, so an empty well afterwards proves that it was
        // cleared and had not been empty all along.
        EXPECT_GT(before.Blocks, 0);
        EXPECT_EQ(after.Blocks, 0);
        EXPECT_EQ(after.Score, 0);
        // The new game waits for its first tick to bring a figure, just as after the start button.
        EXPECT_FALSE(after.Falling);
        EXPECT_TRUE(after.TimerOn);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, KeyTableTest,
    ::testing::Values(KeyCase{"IdleLeft", State::Idle, VkLeft, Effect::Nothing},
                      KeyCase{"IdleF2", State::Idle, VkF2, Effect::Nothing},
                      KeyCase{"IdleF3", State::Idle, VkF3, Effect::Nothing},
                      KeyCase{"BeforeFirstFigureLeft", State::BeforeFirstFigure, VkLeft, Effect::Nothing},
                      KeyCase{"BeforeFirstFigureF2", State::BeforeFirstFigure, VkF2, Effect::NewGame},
                      KeyCase{"BeforeFirstFigureF3", State::BeforeFirstFigure, VkF3, Effect::Paused},
                      KeyCase{"RunningLeft", State::RunningWithFigure, VkLeft, Effect::MovedLeft},
                      KeyCase{"RunningHome", State::RunningWithFigure, VkHome, Effect::Turned},
                      KeyCase{"RunningUp", State::RunningWithFigure, VkUp, Effect::Turned},
                      KeyCase{"RunningInsert", State::RunningWithFigure, VkInsert, Effect::Turned},
                      KeyCase{"RunningSpace", State::RunningWithFigure, VkSpace, Effect::Dropped},
                      KeyCase{"RunningEnd", State::RunningWithFigure, VkEnd, Effect::Dropped},
                      KeyCase{"RunningDown", State::RunningWithFigure, VkDown, Effect::Dropped},
                      KeyCase{"RunningDelete", State::RunningWithFigure, VkDelete, Effect::Dropped},
                      KeyCase{"RunningF2", State::RunningWithFigure, VkF2, Effect::NewGame},
                      KeyCase{"RunningF3", State::RunningWithFigure, VkF3, Effect::Paused},
                      KeyCase{"RunningOtherKey", State::RunningWithFigure, 65, Effect::Nothing},
                      KeyCase{"JustLandedLeft", State::JustLanded, VkLeft, Effect::Nothing},
                      KeyCase{"JustLandedRight", State::JustLanded, VkRight, Effect::Nothing},
                      KeyCase{"JustLandedUp", State::JustLanded, VkUp, Effect::Nothing},
                      KeyCase{"JustLandedSpace", State::JustLanded, VkSpace, Effect::Nothing},
                      KeyCase{"JustLandedF2", State::JustLanded, VkF2, Effect::NewGame},
                      KeyCase{"JustLandedF3", State::JustLanded, VkF3, Effect::Paused},
                      KeyCase{"PausedLeft", State::PausedWithFigure, VkLeft, Effect::Nothing},
                      KeyCase{"PausedSpace", State::PausedWithFigure, VkSpace, Effect::Nothing},
                      KeyCase{"PausedUp", State::PausedWithFigure, VkUp, Effect::Nothing},
                      KeyCase{"PausedF3", State::PausedWithFigure, VkF3, Effect::Resumed},
                      KeyCase{"PausedJustLandedByEscLeft", State::PausedJustLandedByEsc, VkLeft, Effect::Nothing},
                      KeyCase{"PausedJustLandedByEscF3", State::PausedJustLandedByEsc, VkF3, Effect::Resumed},
                      KeyCase{"PausedJustLandedByF1F3", State::PausedJustLandedByF1, VkF3, Effect::Resumed},
                      KeyCase{"PausedJustLandedByOptionsF3", State::PausedJustLandedByOptions, VkF3, Effect::Resumed},
                      KeyCase{"PausedJustLandedF2", State::PausedJustLandedByEsc, VkF2, Effect::NewGame},
                      KeyCase{"OverByDropF2", State::OverByDrop, VkF2, Effect::Nothing},
                      KeyCase{"OverByDropF3", State::OverByDrop, VkF3, Effect::Nothing}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, F3InTheMomentAfterALandingHoldsTheNextFigureUntilF3Again)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // A figure can fall at most the height of the well, so WellRows ticks are enough to land it.
    for (int i = 0; i < WellRows && window->Engine.Falling; ++i) {
        window->Engine.Timer1Timer();
    }
    ASSERT_FALSE(window->Engine.Falling);

    window->FormKeyDown(VkF3);
    EXPECT_FALSE(window->Timer1.Enabled());  // no tick comes to bring it
    window->FormKeyDown(VkF3);
    ASSERT_TRUE(window->Timer1.Enabled());

    // The timer's own tick brings the next figure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Engine.Falling; }, 5000));
    // Row 0 shows a figure that has just entered, not one that had been falling unseen during the
    // pause.
    EXPECT_EQ(window->Engine.FallingPiece.Row, 0);
}

TEST_F(MainWindowTest, TurningFromTheKeyboardKeepsTheCountdown)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // A fresh countdown would read the whole interval again: let a known part
    // of it run first, without processing events, so that no tick comes.
    const int interval = window->Timer1.Interval();
    // Leaves room for the 200 milliseconds that are let pass: with an interval of 300 the loop
    // ends at 100 or less remaining, well apart from a fresh 300.
    ASSERT_GE(interval, 300);
    // Bounds the wait, should the remaining time not go down.
    QDeadlineTimer deadline(10000);
    while (window->Timer1.RemainingTime() > interval - 200 && !deadline.hasExpired()) {
        QThread::msleep(5);
    }
    const int left = window->Timer1.RemainingTime();
    ASSERT_LE(left, interval - 200);
    window->FormKeyDown(VkUp);
    // The rest may shrink a little further but must not grow; a timer restarted by the turn would
    // read close to the whole interval. Otherwise a player could hold a figure up by turning it.
    EXPECT_LE(window->Timer1.RemainingTime(), left);
}

TEST_F(MainWindowTest, BusyKeyIsIgnoredButF1IsNot)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // Set by hand to stand in for a key that is still being handled.
    window->Engine.KeyBusy = true;
    const int column = window->Engine.FallingPiece.Column;
    window->FormKeyDown(VkLeft);
    EXPECT_EQ(window->Engine.FallingPiece.Column, column);
    window->FormKeyDown(VkF1);  // pauses, opens help, clears the flag
    EXPECT_FALSE(window->Engine.KeyBusy);
    EXPECT_FALSE(window->Timer1.Enabled());
}

TEST_F(MainWindowTest, MinimizingWithoutTheTraySettingOnlyPauses)
{
    ASSERT_TRUE(Start());
    window->show();
    window->sbtStart->click();
    window->FormKeyPress(QChar(27));
    EXPECT_FALSE(window->Timer1.Enabled());
    EXPECT_FALSE(window->sbtPause->isFlat());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->MyTray->Area().IsShown());
}

struct TipCase {
    std::int32_t Score;
    // The tip expected after cutting. With one digit the text has exactly 63 characters; 1234
    // makes it 66, so the last three, "ve!", are lost.
    const char* Tip;
};

class TrayTipTest : public MainWindowTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TrayTipTest, MinimizingIntoTheTrayHidesTheWindowWithTheScoreInTheTip)
{
    NotifyArea::OverrideAvailability(true);
    ASSERT_TRUE(Start());
    // Set directly after the start, so no Zelvik.ini is needed.
    window->Options.SysTray = true;
    window->show();
    window->Engine.Score = GetParam().Score;
    window->AppMinimize();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(window->MyTray->Area().IsShown());
    EXPECT_EQ(window->MyTray->Area().ShownTip(), QString::fromLatin1(GetParam().Tip));

    window->MyTrayDblClick();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->MyTray->Area().IsShown());
}

// The tip holds 63 characters: whole for one digit, cut for more.
INSTANTIATE_TEST_SUITE_P(
    Scores, TrayTipTest,
    ::testing::Values(TipCase{7, "Zelvik '2000 paused at 7 points .. double-click icon to revive!"},
                      TipCase{10, "Zelvik '2000 paused at 10 points .. double-click icon to revive"},
                      TipCase{1234, "Zelvik '2000 paused at 1234 points .. double-click icon to revi"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return "Score" + std::to_string(info.param.Score); });

TEST_F(MainWindowTest, EscWithAFigureMinimizesTwiceButOneIconRemains)
{
    NotifyArea::OverrideAvailability(true);
    ASSERT_TRUE(Start());
    window->Options.SysTray = true;
    window->show();
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // Sent as a whole event, not through the single handlers, so that the window does with Esc all
    // that it does for a player. sendEvent returns after the handling, so the checks can follow at
    // once.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(window.get(), &esc);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->MyTray->Area().IsShown());
    EXPECT_FALSE(window->Timer1.Enabled());
}

TEST_F(MainWindowTest, WithoutANotificationAreaTheWindowStaysReachable)
{
    NotifyArea::OverrideAvailability(false);
    ASSERT_TRUE(Start());
    window->Options.SysTray = true;
    window->show();
    window->AppMinimize();
    // Qt counts a minimized window as visible, so both checks hold together: it was minimized in
    // the ordinary way and not hidden, which without an icon would leave no way back.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(MainWindowTest, ClosingARunningGameAsksAndHoldsTicksMeanwhile)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    bool inTickWhileAsking = false;
    // Takes the place of the fixture's hook, because the state has to be read while the question
    // is open and not after it.
    SetMessageBoxHook([&](MessageBoxKind kind, const QString&, const QString& text) {
        boxes.push_back({kind, QString(), text});
        inTickWhileAsking = window->Engine.InTick;
        return false;  // No
    });
    EXPECT_FALSE(window->FormCloseQuery());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Confirm);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Quit Zelvik '2000 ?"));
    // While InTick is set the engine counts as busy with a tick, so the timer, which stays on,
    // does not move the game behind the question. It must be cleared after a No, or the game would
    // stand still.
    EXPECT_TRUE(inTickWhileAsking);
    EXPECT_FALSE(window->Engine.InTick);
    EXPECT_TRUE(window->Timer1.Enabled());
    // A refused close saves nothing.
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.ini")));
}

TEST_F(MainWindowTest, AllowedCloseWritesTheSettingsWithTheWindowPosition)
{
    ASSERT_TRUE(Start());
    window->show();
    // Away from the stored place, so that the file can get these numbers only from the window
    // itself.
    window->move(300, 200);
    answer = true;
    window->sbtStart->click();
    window->sbtCloseClick();
    ASSERT_EQ(boxes.size(), 1u);  // the question, answered Yes
    const QByteArray ini = ReadFile("Zelvik.ini");
    EXPECT_TRUE(ini.contains("Left=300")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Top=200")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("BlockSize=16"));
}

TEST_F(MainWindowTest, ClosingAnIdleOrPausedGameAsksNothing)
{
    ASSERT_TRUE(Start());
    // Asking does not close the window, so the same one can go on to start a game and be asked
    // again while paused.
    EXPECT_TRUE(window->FormCloseQuery());
    window->sbtStart->click();
    window->sbtPause->click();
    EXPECT_TRUE(window->FormCloseQuery());
    // Covers both calls, and shows too that neither save failed, since that would have added an
    // error box.
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace zelvik::test
