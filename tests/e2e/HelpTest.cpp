// F1 in a folder without a help file shows the game's own help; the game
// still closes with its main window while the help is open.
#include <gtest/gtest.h>
#include <QFile>

#include "E2eSession.h"

TEST(Help, F1ShowsTheBuiltInHelpAndClosingTheGameClosesIt)
{
    e2e::Session session;
    ASSERT_TRUE(session.Start());

    ASSERT_TRUE(session.Key(QStringLiteral("F1")));
    const QString help = session.FindWindow(QStringLiteral("Zelvik '2000 Help"));
    ASSERT_FALSE(help.isEmpty());
    // The help is a window of its own, not the main window.
    EXPECT_NE(help, session.WindowId());

    ASSERT_TRUE(session.Key(QStringLiteral("alt+c")));
    EXPECT_TRUE(session.WaitForExit(10000));
    // A copy in a writable folder of its own keeps its files beside itself.
    EXPECT_TRUE(QFile::exists(session.Folder() + QStringLiteral("/Zelvik.dat")));
    EXPECT_TRUE(QFile::exists(session.Folder() + QStringLiteral("/Zelvik.ini")));
}
