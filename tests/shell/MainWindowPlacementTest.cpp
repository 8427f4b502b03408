// The main window placed again once the desktop's frame is seen, and when
// the monitors change: the whole frame on the screen, the game untouched.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <string>

#include "MainWindowFixture.h"
#include "PlatformChoice.h"

namespace zelvik::test {
namespace {

class WindowPlaces {
public:
    explicit WindowPlaces(bool known) { OverridePlatformReports(known); }
    ~WindowPlaces() { OverridePlatformReports(std::nullopt); }
    WindowPlaces(const WindowPlaces&) = delete;
    WindowPlaces& operator=(const WindowPlaces&) = delete;
};

// A desktop that tells no frame before the window is shown: the window is
// laid out as if it had none, then laid out and placed again once the
// frame is seen, the whole frame on the screen.
TEST_F(MainWindowTest, WithWindowPlacesAFrameSeenOnlyOnceShownBringsTheWholeFrameOntoTheScreen)
{
    const WindowPlaces x11(true);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The largest block size whose window (23 S + 17 high with the pointer)
    // fits the screen without a frame, placed at its bottom right corner.
    const int withoutFrame = std::min((area.width() - 86) / 10, (area.height() - 17) / 23);
    const QPoint corner(area.right() + 1 - (10 * withoutFrame + 86), area.bottom() + 1 - (23 * withoutFrame + 17));
    WriteFile("Zelvik.ini", QStringLiteral("[Options]\nLeft=%1\nTop=%2\nBlockSize=%3\n")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(withoutFrame)
                                .toLatin1());
    ASSERT_TRUE(Start());
    ASSERT_EQ(window->Layout.BlockWidth, withoutFrame);
    ASSERT_EQ(window->pos(), corner);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize frame = window->frameGeometry().size() - window->size();
    ASSERT_FALSE(frame.isEmpty()) << "the platform draws no frame";
    const int withFrame = std::min((area.width() - frame.width() - 86) / 10,
                                   (area.height() - frame.height() - 17) / 23);
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }))
        << "frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_EQ(window->Layout.BlockWidth, withFrame);
    EXPECT_EQ(window->size(), QSize(10 * withFrame + 86, 23 * withFrame + 17));
    EXPECT_EQ(window->Options.BlockSize, withoutFrame) << "the stored block size, for a larger screen, changed";
}

struct ScreenChangeCase {
    const char* Name;
    bool Paused;
};

// Failures name the case, not its bytes.
void PrintTo(const ScreenChangeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ScreenChangeTest : public MainWindowTest, public ::testing::WithParamInterface<ScreenChangeCase> {};

// A monitor that went away leaves the window where no monitor is (or the
// desktop moves it partly off the one left): once the monitors have
// changed, the whole window is brought onto one, and the game goes on as it was.
TEST_P(ScreenChangeTest, BringsTheWindowOntoAMonitorAndLeavesTheGameAsItWas)
{
    const WindowPlaces x11(true);
    ASSERT_TRUE(Start());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->sbtStart->click();
    if (GetParam().Paused) {
        window->sbtPause->click();
    }
    const bool running = window->Timer1Enabled();
    ASSERT_EQ(running, !GetParam().Paused);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    window->move(area.right() + 2000, area.bottom() + 1000);
    ASSERT_EQ(window->pos(), QPoint(area.right() + 2000, area.bottom() + 1000));
    emit screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }))
        << "frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
    // Brought to the nearest corner, the bottom right one.
    EXPECT_EQ(window->frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(window->Timer1Enabled(), running);
    EXPECT_TRUE(window->sbtPause->isEnabled());
    EXPECT_EQ(window->sbtPause->isFlat(), running);
}

INSTANTIATE_TEST_SUITE_P(Games, ScreenChangeTest,
                         ::testing::Values(ScreenChangeCase{"Running", false}, ScreenChangeCase{"Paused", true}),
                         [](const ::testing::TestParamInfo<ScreenChangeCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace zelvik::test
