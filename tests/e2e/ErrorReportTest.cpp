// A failure of the hall-of-fame file inside a button's handler reaches the
// player as an error box, and the game goes on.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "E2eSession.h"
#include "WellPixels.h"

TEST(ErrorReport, AnUnreadableHallOfFameIsReportedAndTheGameGoesOn)
{
    e2e::Session session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(e2e::AwaitEmptyWell(session)) << "awaited the empty well after the start";

    // The file turns into something that cannot be read as one.
    const QString dat = session.Folder() + QStringLiteral("/Zelvik.dat");
    ASSERT_TRUE(QFile::remove(dat));
    ASSERT_TRUE(QDir().mkdir(dat));

    ASSERT_TRUE(session.Click(209, 91));  // Scores
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Error")).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("Error"), QStringLiteral("Return")));
    EXPECT_TRUE(session.FindWindow(QStringLiteral("We proudly present..."), 500).isEmpty());

    // Still alive and answering: Start begins a game whose first figure appears.
    ASSERT_TRUE(session.Running());
    ASSERT_TRUE(session.Click(209, 16));
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            const QImage image = session.Grab();
            for (int column = 1; column <= 10; ++column) {
                if (image.pixel(5 + (column - 1) * 16 + 8, 14) != qRgb(0, 0, 128)) {
                    return true;
                }
            }
            return false;
        },
        5000));
}
