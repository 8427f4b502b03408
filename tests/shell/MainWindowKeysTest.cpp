// The main window's keyboard, minimizing into the notification area, and
// the close question.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QThread>

#include "KeyCodes.h"
#include "MainWindowFixture.h"
#include "Traybar.h"

namespace zelvik::testing {
namespace {

enum class State { Idle, RunningWithFigure, BetweenLandingAndNextFigure, PausedWithFigure };

struct Snapshot {
    int Column, Row, Turn;
    bool TimerOn, PauseFlat, Falling;
    std::int32_t Score;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TfrmZelvik& w)
{
    return {w.Engine.FallingPiece.Column, w.Engine.FallingPiece.Row, w.Engine.FallingPiece.Turn, w.Timer1.Enabled(),
            w.sbtPause->isFlat(), w.Engine.Falling, w.Engine.Score};
}

enum class Effect { Nothing, MovedLeft, MovedRight, Turned, Dropped, Paused, Resumed, NewGame };

struct KeyCase {
    const char* Name;
    State From;
    int Key;
    Effect Expected;
};

class KeyTableTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, KeyActsOnlyInTheStatesThatAllowIt)
{
    const KeyCase& c = GetParam();
    ASSERT_TRUE(Start());
    if (c.From != State::Idle) {
        window->sbtStart->click();
        window->Engine.Timer1Timer();  // the first figure enters at the top
        ASSERT_TRUE(window->Engine.Falling);
    }
    if (c.From == State::BetweenLandingAndNextFigure) {
        window->Engine.Falling = false;
    }
    if (c.From == State::PausedWithFigure) {
        window->sbtPause->click();
    }
    const Snapshot before = Take(*window);
    window->FormKeyDown(c.Key);
    const Snapshot after = Take(*window);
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
        EXPECT_EQ(after.Turn, (before.Turn + 3) % 4);
        break;
    case Effect::Dropped:
        EXPECT_GE(after.Score, before.Score + 11);  // the drop from the top row alone earns 11
        break;
    case Effect::Paused:
        EXPECT_FALSE(after.TimerOn);
        EXPECT_FALSE(after.PauseFlat);
        break;
    case Effect::Resumed:
        EXPECT_TRUE(after.TimerOn);
        EXPECT_TRUE(after.PauseFlat);
        break;
    case Effect::NewGame:
        EXPECT_EQ(after.Score, 0);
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
                      KeyCase{"BetweenLeft", State::BetweenLandingAndNextFigure, VkLeft, Effect::Nothing},
                      KeyCase{"BetweenF3", State::BetweenLandingAndNextFigure, VkF3, Effect::Nothing},
                      KeyCase{"PausedLeft", State::PausedWithFigure, VkLeft, Effect::Nothing},
                      KeyCase{"PausedSpace", State::PausedWithFigure, VkSpace, Effect::Nothing},
                      KeyCase{"PausedUp", State::PausedWithFigure, VkUp, Effect::Nothing},
                      KeyCase{"PausedF3", State::PausedWithFigure, VkF3, Effect::Resumed}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, TurningFromTheKeyboardKeepsTheCountdown)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // A fresh countdown would read the whole interval again: let a known part
    // of it run first, without processing events, so that no tick comes.
    const int interval = window->Timer1.Interval();
    ASSERT_GE(interval, 300);
    QDeadlineTimer deadline(10000);
    while (window->Timer1.RemainingTime() > interval - 200 && !deadline.hasExpired()) {
        QThread::msleep(5);
    }
    const int left = window->Timer1.RemainingTime();
    ASSERT_LE(left, interval - 200);
    window->FormKeyDown(VkUp);
    EXPECT_LE(window->Timer1.RemainingTime(), left);
}

TEST_F(MainWindowTest, BusyKeyIsIgnoredButF1IsNot)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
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
    const char* Tip;
};

class TrayTipTest : public MainWindowTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TrayTipTest, MinimizingIntoTheTrayHidesTheWindowWithTheScoreInTheTip)
{
    NotifyArea::OverrideAvailability(true);
    ASSERT_TRUE(Start());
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
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(MainWindowTest, ClosingARunningGameAsksAndHoldsTicksMeanwhile)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    bool inTickWhileAsking = false;
    SetMessageBoxHook([&](MessageBoxKind kind, const QString&, const QString& text) {
        boxes.push_back({kind, QString(), text});
        inTickWhileAsking = window->Engine.InTick;
        return false;  // No
    });
    EXPECT_FALSE(window->FormCloseQuery());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Confirm);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Quit Zelvik '2000 ?"));
    EXPECT_TRUE(inTickWhileAsking);
    EXPECT_FALSE(window->Engine.InTick);
    EXPECT_TRUE(window->Timer1.Enabled());
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.ini")));
}

TEST_F(MainWindowTest, AllowedCloseWritesTheSettingsWithTheWindowPosition)
{
    ASSERT_TRUE(Start());
    window->show();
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
    EXPECT_TRUE(window->FormCloseQuery());
    window->sbtStart->click();
    window->sbtPause->click();
    EXPECT_TRUE(window->FormCloseQuery());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace zelvik::testing
