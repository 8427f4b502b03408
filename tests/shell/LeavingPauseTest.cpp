// The game's own pause where the platform reports no minimize: a window
// that goes unseen pauses the game, and only the same window seen again at
// once, with the player having done nothing meanwhile and no box of the
// game open, goes on by itself. Every other pause is the player's.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "MainWindowFixture.h"
#include "PlatformChoice.h"

namespace zelvik::test {
namespace {

class NativeWayland {
public:
    NativeWayland() { OverridePlatformReports(false); }
    ~NativeWayland() { OverridePlatformReports(std::nullopt); }
    NativeWayland(const NativeWayland&) = delete;
    NativeWayland& operator=(const NativeWayland&) = delete;
};

// Closes the next modal dialog of the game from its own loop.
void RejectNextDialog()
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog opened";
        dialog->reject();
    });
}

struct MeanwhileCase {
    const char* Name;
    std::function<void(TfrmZelvik&)> Act;  // done while the window is unseen
};

// Failures name the case, not its bytes.
void PrintTo(const MeanwhileCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LeavingPauseTest : public MainWindowTest, public ::testing::WithParamInterface<MeanwhileCase> {
protected:
    // A running game in a window that is seen, another window of the game
    // active (so that only the exposure tells), then the window unseen.
    void RunThenHide()
    {
        ASSERT_TRUE(Start(60000));  // any return counts as at once
        window->sbtStart->click();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &other; }));
        ASSERT_TRUE(window->Timer1Enabled());
        window->hide();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->windowHandle()->isExposed(); }));
        ASSERT_FALSE(window->Timer1Enabled()) << "unseen, yet running";
    }

    void ShowAgain()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    bool Paused() const
    {
        return !window->Timer1Enabled() && window->sbtPause->isEnabled() && !window->sbtPause->isFlat();
    }

    NativeWayland wayland;
    QWidget other;
};

TEST_P(LeavingPauseTest, AnythingThePlayerDidWhileTheWindowWasUnseenLeavesTheGamePaused)
{
    RunThenHide();
    GetParam().Act(*window);
    ASSERT_TRUE(Paused()) << "not paused after the player's own act";
    ShowAgain();
    EXPECT_TRUE(Paused()) << "the game went on by itself";
}

INSTANTIATE_TEST_SUITE_P(Acts, LeavingPauseTest,
                         ::testing::Values(
                             // Goes on, and pauses again: the pause is the player's now.
                             MeanwhileCase{"F3Twice",
                                           [](TfrmZelvik& w) {
                                               QTest::keyClick(&w, Qt::Key_F3);
                                               QTest::keyClick(&w, Qt::Key_F3);
                                           }},
                             MeanwhileCase{"PauseTwice",
                                           [](TfrmZelvik& w) {
                                               w.sbtPause->click();
                                               w.sbtPause->click();
                                           }},
                             MeanwhileCase{"Options",
                                           [](TfrmZelvik& w) {
                                               RejectNextDialog();
                                               w.sbtOpts->click();
                                           }},
                             MeanwhileCase{"Scores",
                                           [](TfrmZelvik& w) {
                                               RejectNextDialog();
                                               w.sbtScore->click();
                                           }},
                             MeanwhileCase{"Help",
                                           [](TfrmZelvik& w) {
                                               RejectNextDialog();
                                               w.sbtHelp->click();
                                           }},
                             MeanwhileCase{"Esc", [](TfrmZelvik& w) { QTest::keyClick(&w, Qt::Key_Escape); }}),
                         [](const ::testing::TestParamInfo<MeanwhileCase>& info) {
                             return std::string(info.param.Name);
                         });

// The window seen again while a dialog of the game is open: the game stays
// paused behind it, and after it.
TEST_F(LeavingPauseTest, AWindowSeenAgainBehindADialogOfTheGameStaysPaused)
{
    RunThenHide();
    bool pausedBehind = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog opened";
        ShowAgain();
        pausedBehind = Paused();
        dialog->reject();
    });
    window->sbtOpts->click();
    EXPECT_TRUE(pausedBehind) << "the game ran behind the Options";
    QCoreApplication::processEvents();
    EXPECT_TRUE(Paused()) << "the game went on once the Options closed";
}

// Untouched and seen again at once: the compositor was only slow.
TEST_F(LeavingPauseTest, AnUntouchedWindowSeenAgainAtOnceGoesOn)
{
    RunThenHide();
    ShowAgain();
    EXPECT_TRUE(window->Timer1Enabled());
    EXPECT_TRUE(window->sbtPause->isFlat());
}

}  // namespace
}  // namespace zelvik::test
