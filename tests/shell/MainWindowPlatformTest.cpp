// The main window on platforms that tell it less than X11 does: no window
// places, no minimize reports, a notification area that reports no
// double-click.
#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "MainWindowFixture.h"
#include "NotifyArea.h"
#include "PlatformChoice.h"
#include "Traybar.h"

namespace zelvik::test {
namespace {

class PlatformReports {
public:
    explicit PlatformReports(bool reports) { OverridePlatformReports(reports); }
    ~PlatformReports() { OverridePlatformReports(std::nullopt); }
    PlatformReports(const PlatformReports&) = delete;
    PlatformReports& operator=(const PlatformReports&) = delete;
};

TEST_F(MainWindowTest, WithoutWindowPlacesTheStoredPlaceIsNeitherUsedNorOverwritten)
{
    const PlatformReports wayland(false);
    WriteFile("Zelvik.ini", "[Options]\nLeft=-5000\nTop=-30\n");
    ASSERT_TRUE(Start());
    // Not brought onto the screen either: the window stays where it was made.
    EXPECT_EQ(window->pos(), QPoint(207, 148));
    window->show();
    window->move(-3, -30);  // what such a platform reads back
    ASSERT_TRUE(window->close());
    const QByteArray ini = ReadFile("Zelvik.ini");
    EXPECT_TRUE(ini.contains("Left=-5000\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Top=-30\n")) << ini.toStdString();
}

TEST_F(MainWindowTest, WithWindowPlacesThePlaceAtCloseIsStored)
{
    WriteFile("Zelvik.ini", "[Options]\nLeft=300\nTop=200\n");
    ASSERT_TRUE(Start());
    window->show();
    window->move(40, 50);
    ASSERT_TRUE(window->close());
    const QByteArray ini = ReadFile("Zelvik.ini");
    EXPECT_TRUE(ini.contains("Left=40\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Top=50\n")) << ini.toStdString();
}

struct DeactivationCase {
    const char* Name;
    bool MinimizeReported;
    bool RunsOn;
};

// Failures name the case, not its bytes.
void PrintTo(const DeactivationCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DeactivationTest : public MainWindowTest, public ::testing::WithParamInterface<DeactivationCase> {};

TEST_P(DeactivationTest, PausesTheGameOnlyWhereAMinimizeGoesUnreported)
{
    const PlatformReports platform(GetParam().MinimizeReported);
    ASSERT_TRUE(Start());
    window->show();
    window->sbtStart->click();
    ASSERT_TRUE(window->Timer1.Enabled());
    ASSERT_FALSE(window->isActiveWindow());
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(window.get(), &deactivated);
    EXPECT_EQ(window->Timer1.Enabled(), GetParam().RunsOn);
    // Paused as by the Pause button: the button shows it.
    EXPECT_EQ(window->sbtPause->isFlat(), GetParam().RunsOn);
}

INSTANTIATE_TEST_SUITE_P(Platforms, DeactivationTest,
                         ::testing::Values(DeactivationCase{"X11", true, true},
                                           DeactivationCase{"NativeWayland", false, false}),
                         [](const ::testing::TestParamInfo<DeactivationCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(MainWindowTest, WithoutWindowPlacesAWindowWhoseFrameOverflowsOnceShownIsLaidOutAgain)
{
    const PlatformReports wayland(false);
    // The largest block size whose window (23 S + 17 high with the pointer)
    // fits the test screen without a frame.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int withoutFrame = std::min((area.width() - 86) / 10, (area.height() - 17) / 23);
    WriteFile("Zelvik.ini", QByteArray("[Options]\nBlockSize=") + QByteArray::number(withoutFrame) + "\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(window->Layout.BlockWidth, withoutFrame);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize frame = window->frameGeometry().size() - window->size();
    const int withFrame = std::min((area.width() - frame.width() - 86) / 10,
                                   (area.height() - frame.height() - 17) / 23);
    ASSERT_LT(withFrame, withoutFrame) << "the platform's frame leaves room for the same block size";
    EXPECT_TRUE(QTest::qWaitFor([this, withFrame] { return window->Layout.BlockWidth == withFrame; }))
        << "block size " << window->Layout.BlockWidth << ", not " << withFrame;
    EXPECT_LE(window->frameGeometry().height(), area.height());
    EXPECT_TRUE(window->Options.BlockSize == withoutFrame);
}

// Where a minimize goes unreported the platform may say only that the
// window is no longer exposed.
TEST_F(MainWindowTest, WithoutMinimizeReportsTheGamePausesWhenItsWindowStopsBeingExposedOnly)
{
    const PlatformReports wayland(false);
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    ASSERT_TRUE(window->Timer1.Enabled());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Another window of the game keeps the focus, so that only the exposure
    // tells the game what becomes of its window.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
    EXPECT_TRUE(window->Timer1.Enabled()) << "exposed, yet paused";
    EXPECT_TRUE(window->sbtPause->isFlat());

    window->hide();  // the platform takes the window off the screen
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->windowHandle()->isExposed(); }));
    EXPECT_FALSE(window->Timer1.Enabled()) << "unseen, yet running";
    EXPECT_FALSE(window->sbtPause->isFlat());
}

// Unseen, then seen again: after a moment the compositor was only slow (it
// takes a window that confirms no frame for a tenth of a second for
// hidden), so the game goes on; after longer the player was away, and the
// game waits for them.
TEST_F(MainWindowTest, WithoutMinimizeReportsAWindowSeenAgainAtOnceGoesOnAndOneSeenAgainLaterStaysPaused)
{
    struct Case {
        const char* Name;
        int BriefMilliseconds;
        bool RunningWhenSeenAgain;
    };
    for (const Case& c : {Case{"seen again at once", 60000, true}, Case{"seen again later", 0, false}}) {
        SCOPED_TRACE(c.Name);
        const PlatformReports wayland(false);
        ASSERT_TRUE(Start(c.BriefMilliseconds));
        window->sbtStart->click();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        ASSERT_TRUE(window->Timer1.Enabled());

        window->hide();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->windowHandle()->isExposed(); }));
        ASSERT_FALSE(window->Timer1.Enabled()) << "unseen, yet running";
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->Timer1.Enabled(), c.RunningWhenSeenAgain);
        EXPECT_EQ(window->sbtPause->isFlat(), c.RunningWhenSeenAgain);
        EXPECT_EQ(window->sbtLeft->isEnabled(), c.RunningWhenSeenAgain);
        window->Timer1.SetEnabled(false);
    }
}

// Answers the game's next real box in its own loop, after giving it the
// focus; tells whether the main window was still the active one then.
void AnswerNextBoxWithTheFocus(QMessageBox::ButtonRole role, bool& mainActive, bool& boxActive, QWidget& main)
{
    QTimer::singleShot(0, [role, &mainActive, &boxActive, &main] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no box";
        box->activateWindow();
        boxActive = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
        mainActive = main.isActiveWindow();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
        box->reject();
    });
}

class BoxFocusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetMessageBoxHook({});  // the real boxes, which take the focus
    }
    // A running game in the active window.
    void StartActive()
    {
        ASSERT_TRUE(Start());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->sbtStart->click();
        ASSERT_TRUE(window->Timer1.Enabled());
    }
    bool mainActive = true;
    bool boxActive = false;
};

TEST_F(BoxFocusTest, NoToTheQuitQuestionLeavesTheGameRunningWhereMinimizesGoUnreported)
{
    const PlatformReports wayland(false);
    StartActive();
    AnswerNextBoxWithTheFocus(QMessageBox::NoRole, mainActive, boxActive, *window);
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(boxActive) << "the box never had the focus";
    ASSERT_FALSE(mainActive) << "the main window kept the focus";
    EXPECT_TRUE(window->Timer1.Enabled());
    EXPECT_TRUE(window->sbtPause->isFlat());
    EXPECT_TRUE(window->sbtLeft->isEnabled());
}

TEST_F(BoxFocusTest, AGameThatEndsWhileItsBoxHasTheFocusLeavesPauseFlatAndDisabled)
{
    const PlatformReports wayland(false);
    StartActive();
    // The well filled to its brim: the first figure cannot enter.
    window->Engine.Board.Fill(1);
    AnswerNextBoxWithTheFocus(QMessageBox::AcceptRole, mainActive, boxActive, *window);
    window->Engine.Timer1Timer();
    ASSERT_TRUE(boxActive) << "the box never had the focus";
    ASSERT_FALSE(mainActive) << "the main window kept the focus";
    ASSERT_TRUE(window->sbtStart->isEnabled()) << "the game did not end";
    EXPECT_FALSE(window->sbtPause->isEnabled());
    EXPECT_TRUE(window->sbtPause->isFlat());
}

struct TrayHostCase {
    const char* Name;
    bool ReportsDoubleClicks;
    bool BackAfterAClick;
};

// Failures name the case, not its bytes.
void PrintTo(const TrayHostCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TrayHostTest : public MainWindowTest, public ::testing::WithParamInterface<TrayHostCase> {
protected:
    void TearDown() override
    {
        NotifyArea::OverrideDoubleClickReports(std::nullopt);
        MainWindowTest::TearDown();
    }
};

TEST_P(TrayHostTest, TheIconGivesTheGameBack)
{
    NotifyArea::OverrideAvailability(true);
    NotifyArea::OverrideDoubleClickReports(GetParam().ReportsDoubleClicks);
    WriteFile("Zelvik.ini", "[Options]\nSysTray=1\n");
    ASSERT_TRUE(Start());
    window->show();
    window->sbtStart->click();
    window->FormKeyPress(QChar(27));
    ASSERT_FALSE(window->isVisible());
    ASSERT_TRUE(window->MyTray->Area().IsShown());

    window->MyTray->Area().Activate(QSystemTrayIcon::Trigger);
    QApplication::processEvents();
    EXPECT_EQ(window->isVisible(), GetParam().BackAfterAClick);
    EXPECT_EQ(window->MyTray->Area().IsShown(), !GetParam().BackAfterAClick);

    if (!GetParam().BackAfterAClick) {
        window->MyTray->Area().Activate(QSystemTrayIcon::DoubleClick);
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->MyTray->Area().IsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, TrayHostTest,
                         ::testing::Values(TrayHostCase{"EmbeddingHostWantsADoubleClick", true, false},
                                           TrayHostCase{"DBusHostTakesAClick", false, true}),
                         [](const ::testing::TestParamInfo<TrayHostCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace zelvik::test
