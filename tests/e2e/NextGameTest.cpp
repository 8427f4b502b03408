// A game ended by dropping figures, the hall of fame looked at, and a new
// game: its figure answers the arrow keys.
#include <gtest/gtest.h>
#include <QImage>

#include "E2eSession.h"
#include "WellPixels.h"

namespace {

using e2e::StartX;
using e2e::StartY;
// Client coordinates of the default layout (block size 16).
constexpr int ScoresX = 209, ScoresY = 91;

using e2e::LeftmostBlockColumn;

}  // namespace

TEST(NextGame, AfterAGameEndedByDropsTheArrowKeysMoveTheNewFigure)
{
    e2e::Session session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(e2e::AwaitEmptyWell(session)) << "awaited the empty well after the start";

    ASSERT_TRUE(session.Click(StartX, StartY));
    ASSERT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) != 0; }, 5000));

    // Drop figure after figure, each well within a tick of the last, until
    // the stack reaches the top: the drop itself ends the game. Down drops
    // too, and unlike Space it cannot answer the game-over box.
    QString box;
    for (int drop = 0; drop < 60 && box.isEmpty(); ++drop) {
        ASSERT_TRUE(session.Key(QStringLiteral("Down")));
        box = session.FindWindow(QStringLiteral("Information"), 0);
    }
    ASSERT_FALSE(box.isEmpty()) << "the game never ended";
    ASSERT_TRUE(session.Answer(QStringLiteral("Information"), QStringLiteral("Return")));

    // The hall of fame, opened and closed in the idle window.
    ASSERT_TRUE(session.Click(ScoresX, ScoresY));
    ASSERT_FALSE(session.FindWindow(QStringLiteral("We proudly present...")).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("We proudly present..."), QStringLiteral("Return")));

    // A new game: the well is cleared, the first figure comes and moves.
    ASSERT_TRUE(session.Click(StartX, StartY));
    ASSERT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) == 0; }, 3000));
    int column = 0;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            column = LeftmostBlockColumn(session.Grab());
            return column != 0;
        },
        5000));
    ASSERT_GE(column, 3);
    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) == column - 2; }, 3000))
        << "from column " << column << " to " << LeftmostBlockColumn(session.Grab());

    // Closing while this game runs asks first.
    ASSERT_TRUE(session.Key(QStringLiteral("alt+c")));
    ASSERT_TRUE(session.Answer(QStringLiteral("Confirm"), QStringLiteral("Return")));
    ASSERT_TRUE(session.WaitForExit(10000));
}
