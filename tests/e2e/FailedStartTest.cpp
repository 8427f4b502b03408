// A start that fails says why in a box and ends as a failure (exit status
// 1), so that a launcher or a script can tell; it writes nothing.
#include <gtest/gtest.h>
#include <QFile>

#include "E2eSession.h"

namespace {

TEST(FailedStart, AnUnreadableConfigurationIsSaidAndEndsWithStatusOne)
{
    e2e::Session session;
    // A start level no byte holds.
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLevel=300\n");
    ASSERT_TRUE(session.Launch());
    const QString box = session.FindWindow(QStringLiteral("Error"), 15000);
    ASSERT_FALSE(box.isEmpty()) << "awaited the box that says the configuration cannot be read"
                                << e2e::KeepScreenshot().toStdString();
    ASSERT_TRUE(session.Answer(QStringLiteral("Error"), QStringLiteral("Return")))
        << "the box did not go" << e2e::KeepScreenshot().toStdString();
    ASSERT_TRUE(session.WaitForExit(10000)) << "the game went on after the box";
    EXPECT_FALSE(session.Crashed());
    EXPECT_EQ(session.ExitCode(), 1);
    QFile ini(session.Folder() + QStringLiteral("/Zelvik.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Options]\nLevel=300\n")) << "the settings were written";
}

}  // namespace
