// The game on screens too small for its stored block size or scale: the
// whole window, frame included, and the well's floor stay on the screen,
// with the well as large as fits.
#include <gtest/gtest.h>
#include <QFile>
#include <optional>
#include <ostream>
#include <string>

#include "E2eSession.h"
#include "PrivateDisplay.h"

namespace {

QByteArray StoredSettingsOf(const e2e::Session& session)
{
    QFile file(session.Folder() + QStringLiteral("/Zelvik.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The game's main window once the window manager has framed it and it has
// stopped moving (and, when given, stopped being the size it had).
struct Framed {
    QString Window;
    QRect Client;
    QMargins Frame;
};

std::optional<Framed> WaitFramed(const e2e::PrivateDisplay& display, const e2e::Session& session, QSize notSize = {})
{
    Framed framed;
    std::optional<QMargins> frame;
    const bool settled = e2e::WaitUntil(
        [&] {
            if (framed.Window.isEmpty()) {
                framed.Window = display.GameWindow(session.ProcessId());
                return false;
            }
            const QRect before = framed.Client;
            framed.Client = display.ClientRect(framed.Window);
            frame = display.FrameExtents(framed.Window);
            return frame.has_value() && framed.Client == before && framed.Client.size() != notSize;
        },
        15000);
    if (!settled) {
        return std::nullopt;
    }
    framed.Frame = *frame;
    return framed;
}

// The block size a client area of this size shows at the factor:
// 10 S + 86 wide, 23 S + 17 high with the pointer; 0 when it is no such size.
int BlockSizeOf(QSize client, int factor)
{
    const int s = (client.width() / factor - 86) / 10;
    return client == QSize(10 * s + 86, 23 * s + 17) * factor ? s : 0;
}

// The largest block size up to the stored one whose window, frame included,
// fits the work area at the factor (the frame is the window manager's, not scaled).
int LargestFitting(int stored, int factor, const QMargins& frame, const QRect& area)
{
    int s = stored;
    while (s > 15 && ((10 * s + 86) * factor + frame.left() + frame.right() > area.width() ||
                      (23 * s + 17) * factor + frame.top() + frame.bottom() > area.height())) {
        --s;
    }
    return s;
}

// The window's frame within the work area, and the well's floor (the bottom
// line of its frame, 23 S + 10 scaled pixels below the client's top) too.
::testing::AssertionResult WholeGameOnTheScreen(const Framed& framed, const QRect& area, int blockSize, int factor)
{
    const QRect outer = framed.Client.marginsAdded(framed.Frame);
    const int floor = framed.Client.y() + (23 * blockSize + 10) * factor - 1;
    if (!area.contains(outer) || floor > area.bottom()) {
        return ::testing::AssertionFailure()
               << "frame " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height()
               << ", the well's floor at y " << floor << ", in the work area " << area.x() << "," << area.y() << " "
               << area.width() << "x" << area.height();
    }
    return ::testing::AssertionSuccess();
}

bool CloseGame(const e2e::PrivateDisplay& display, e2e::Session& session, const QString& window)
{
    return display.Key(window, QStringLiteral("alt+c")) && session.WaitForExit(10000);
}

struct ScreenCase {
    const char* Name;
    QSize Screen;
    int Dpi;  // 0: the desktop unscaled
    int StoredBlockSize;
    int Factor;
    QPoint StoredPlace;
};

// Failures name the case, not its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SmallScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SmallScreen, ShowsTheWholeWindowWithTheWellAsLargeAsFitsAndKeepsTheStoredBlockSize)
{
    const ScreenCase& c = GetParam();
    const e2e::PrivateDisplay display(c.Screen, c.Dpi);
    ASSERT_TRUE(display.Ready()) << display.Problem().toStdString();
    e2e::Session session;
    display.Enter(session);
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=" + QByteArray::number(c.StoredPlace.x()) +
                                                        "\nTop=" + QByteArray::number(c.StoredPlace.y()) +
                                                        "\nBlockSize=" + QByteArray::number(c.StoredBlockSize) + "\n");
    ASSERT_TRUE(session.Launch());
    const std::optional<Framed> framed = WaitFramed(display, session);
    ASSERT_TRUE(framed.has_value()) << "no framed main window on " << display.Name().toStdString();
    const QRect area = display.WorkArea();

    const int blockSize = BlockSizeOf(framed->Client.size(), c.Factor);
    ASSERT_NE(blockSize, 0) << "a client area of " << framed->Client.width() << "x" << framed->Client.height()
                            << " is no window of the game"
                            << " at factor " << c.Factor;
    EXPECT_TRUE(WholeGameOnTheScreen(*framed, area, blockSize, c.Factor));
    // As large as fits: at a whole factor exactly; above one, a part of a
    // scaled pixel of the frame may cost a block size.
    const int largest = LargestFitting(c.StoredBlockSize, c.Factor, framed->Frame, area);
    EXPECT_LE(blockSize, largest);
    EXPECT_GE(blockSize, c.Factor == 1 ? largest : largest - 1);
    EXPECT_LT(blockSize, c.StoredBlockSize) << "laid out at the stored size, which this screen cannot hold";

    ASSERT_TRUE(CloseGame(display, session, framed->Window));
    const QByteArray ini = StoredSettingsOf(session);
    EXPECT_TRUE(ini.contains("BlockSize=" + QByteArray::number(c.StoredBlockSize) + "\n")) << ini.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SmallScreen,
    ::testing::Values(ScreenCase{"LaptopAt32", QSize(1366, 768), 0, 32, 1, QPoint(1, 1)},
                      // A place from a larger screen: the window comes up
                      // until its frame's bottom is on this one.
                      ScreenCase{"LaptopAt32PlacedLow", QSize(1366, 768), 0, 32, 1, QPoint(900, 300)},
                      ScreenCase{"TallScreenAt64", QSize(1280, 1024), 0, 64, 1, QPoint(1, 1)},
                      // Drawn at 2 with the smallest wells that fit under
                      // the desktop's own, larger title bar.
                      ScreenCase{"LaptopAt200Percent", QSize(1280, 800), 192, 24, 2, QPoint(1, 1)},
                      // Too low for block size 16 at 2 (770 pixels and the
                      // title bar), but not for 15.
                      ScreenCase{"ShortLaptopAt200Percent", QSize(1366, 768), 192, 16, 2, QPoint(1, 1)}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.Name); });

TEST(SmallScreen, BlockSize64SavedInTheOptionsShowsTheWholeWindow)
{
    const e2e::PrivateDisplay display(QSize(1366, 768));
    ASSERT_TRUE(display.Ready()) << display.Problem().toStdString();
    e2e::Session session;
    display.Enter(session);
    ASSERT_TRUE(session.Launch());
    const std::optional<Framed> before = WaitFramed(display, session);
    ASSERT_TRUE(before.has_value()) << "no framed main window on " << display.Name().toStdString();
    ASSERT_EQ(BlockSizeOf(before->Client.size(), 1), 16);

    ASSERT_TRUE(display.Key(before->Window, QStringLiteral("alt+o")));
    QString options;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return !(options = display.Window(session.ProcessId(), QStringLiteral("Options"))).isEmpty(); }, 10000));
    ASSERT_TRUE(display.Click(options, 250, 115));  // the block size's field
    ASSERT_TRUE(display.Key(options, QStringLiteral("ctrl+a 6 4 Return")));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return display.Window(session.ProcessId(), QStringLiteral("Options")).isEmpty(); }, 10000))
        << "the Options stayed open";
    ASSERT_TRUE(e2e::WaitUntil([&] { return StoredSettingsOf(session).contains("BlockSize=64\n"); }, 5000))
        << "64 was not saved: " << StoredSettingsOf(session).toStdString();

    const std::optional<Framed> after = WaitFramed(display, session, before->Client.size());
    ASSERT_TRUE(after.has_value()) << "the window kept its size of block size 16";
    const QRect area = display.WorkArea();
    const int blockSize = BlockSizeOf(after->Client.size(), 1);
    EXPECT_EQ(blockSize, LargestFitting(64, 1, after->Frame, area));
    EXPECT_TRUE(WholeGameOnTheScreen(*after, area, blockSize, 1));
    ASSERT_TRUE(CloseGame(display, session, after->Window));
}

TEST(SmallScreen, ConfirmingTheOptionsLeavesAWindowBroughtOntoTheScreenWhereItIs)
{
    const e2e::PrivateDisplay display(QSize(1366, 768));
    ASSERT_TRUE(display.Ready()) << display.Problem().toStdString();
    e2e::Session session;
    display.Enter(session);
    // A place from a larger screen, at a block size this one cannot hold.
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=900\nTop=300\nBlockSize=32\n");
    ASSERT_TRUE(session.Launch());
    const std::optional<Framed> before = WaitFramed(display, session);
    ASSERT_TRUE(before.has_value()) << "no framed main window on " << display.Name().toStdString();
    ASSERT_LT(before->Client.y(), 300) << "the window was not brought up onto the screen";

    const auto openOptions = [&] {
        QString options;
        if (!display.Key(before->Window, QStringLiteral("alt+o"))) {
            return options;
        }
        e2e::WaitUntil(
            [&] { return !(options = display.Window(session.ProcessId(), QStringLiteral("Options"))).isEmpty(); },
            10000);
        return options;
    };
    const QString options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    ASSERT_TRUE(display.Key(options, QStringLiteral("Return")));
    ASSERT_TRUE(e2e::WaitUntil([&] { return display.Window(session.ProcessId(), QStringLiteral("Options")).isEmpty(); },
                               10000));
    // Laid out again once the box has gone; the next box shows that is over.
    const QString again = openOptions();
    ASSERT_FALSE(again.isEmpty());
    const QRect after = display.ClientRect(before->Window);
    EXPECT_TRUE(after == before->Client) << "moved to " << after.x() << "," << after.y() << " from "
                                         << before->Client.x() << "," << before->Client.y();
    ASSERT_TRUE(display.Key(again, QStringLiteral("Escape")));
    ASSERT_TRUE(CloseGame(display, session, before->Window));
}

struct PlayersScaleCase {
    const char* Name;
    int Dpi;
    const char* Variable;  // a setting of the player's for Qt
    const char* Value;
};

// Failures name the case, not its bytes.
void PrintTo(const PlayersScaleCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PlayersScaleSettings : public ::testing::TestWithParam<PlayersScaleCase> {};

// A screen too small for the game at twice its size (even block size 15 is
// 472 x 724 there, title bar aside): drawn at its own size, never smaller,
// whatever the player set for Qt's scaling.
TEST_P(PlayersScaleSettings, AScreenTooSmallForTwiceTheSizeShowsTheGameAtItsOwnSizeNeverSmaller)
{
    const PlayersScaleCase& c = GetParam();
    const e2e::PrivateDisplay display(QSize(1024, 700), c.Dpi);
    ASSERT_TRUE(display.Ready()) << display.Problem().toStdString();
    e2e::Session session;
    display.Enter(session);
    session.SetEnvironment(QString::fromLatin1(c.Variable), QString::fromLatin1(c.Value));
    ASSERT_TRUE(session.Launch());
    const std::optional<Framed> framed = WaitFramed(display, session);
    ASSERT_TRUE(framed.has_value()) << "no framed main window on " << display.Name().toStdString();
    // Block size 16 with the pointer, at factor 1.
    EXPECT_EQ(framed->Client.size(), QSize(246, 385))
        << "drawn at " << framed->Client.width() << "x" << framed->Client.height();
    ASSERT_TRUE(CloseGame(display, session, framed->Window));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlayersScaleSettings,
    ::testing::Values(PlayersScaleCase{"ScalingSwitchedOffAt200Percent", 192, "QT_ENABLE_HIGHDPI_SCALING", "0"},
                      PlayersScaleCase{"PassThroughRoundingAt150Percent", 144, "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                       "PassThrough"},
                      PlayersScaleCase{"FloorRoundingAt150Percent", 144, "QT_SCALE_FACTOR_ROUNDING_POLICY", "Floor"}),
    [](const ::testing::TestParamInfo<PlayersScaleCase>& info) { return std::string(info.param.Name); });

}  // namespace
