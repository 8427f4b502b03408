// The main window on platforms that tell it less than X11 does: no window
// places, no minimize reports, a notification area that reports no
// double-click.
#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>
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
void PrintTo(const DeactivationCase& c, std::ostream* os) { *os << c.Name; }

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

struct TrayHostCase {
    const char* Name;
    bool ReportsDoubleClicks;
    bool BackAfterAClick;
};

// Failures name the case, not its bytes.
void PrintTo(const TrayHostCase& c, std::ostream* os) { *os << c.Name; }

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
