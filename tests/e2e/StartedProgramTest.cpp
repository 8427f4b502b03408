// What the game asks of Qt for itself (a whole scale factor, the X11
// platform) does not reach the programs it opens: the About box's link
// starts xdg-open (a stand-in here) with the player's own environment.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>

#include "E2eSession.h"
#include "PrivateDisplay.h"

namespace {

struct StartedCase {
    const char* Name;
    QSize Screen;
    int Dpi;                    // 0: the desktop unscaled
    const char* PlayersFactor;  // QT_SCALE_FACTOR as the player set it; empty: unset
    int GamesFactor;            // the factor the game is drawn at
};

// Failures name the case, not its bytes.
void PrintTo(const StartedCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The lines NAME=value of an environment as env prints it, for one name.
QList<QByteArray> Settings(const QByteArray& environment, const QByteArray& name)
{
    QList<QByteArray> found;
    for (const QByteArray& line : environment.split('\n')) {
        if (line.startsWith(name + '=')) {
            found.append(line);
        }
    }
    return found;
}

class StartedProgram : public ::testing::TestWithParam<StartedCase> {};

TEST_P(StartedProgram, GetsThePlayersScaleFactorAndPlatformNotTheGames)
{
    const StartedCase& c = GetParam();
    const e2e::PrivateDisplay display(c.Screen, c.Dpi);
    ASSERT_TRUE(display.Ready()) << display.Problem().toStdString();

    // A stand-in for the desktop's opener, first on the game's PATH, that
    // writes down the environment it was started with.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString written = bin.filePath(QStringLiteral("environment"));
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nenv > \"$0.part\" && mv \"$0.part\" \"" + written.toLocal8Bit() + "\"\n");
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    e2e::Session session;
    display.Enter(session);
    session.SetEnvironment(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    // No platform chosen: the game asks for X11 itself.
    session.UnsetEnvironment(QStringLiteral("QT_QPA_PLATFORM"));
    if (*c.PlayersFactor != '\0') {
        session.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.PlayersFactor));
    } else {
        session.UnsetEnvironment(QStringLiteral("QT_SCALE_FACTOR"));
    }
    ASSERT_TRUE(session.Launch());
    QString window;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(window = display.GameWindow(session.ProcessId())).isEmpty(); }, 15000));
    // Drawn at the factor the case is about: 246 x 385 scaled pixels.
    ASSERT_EQ(display.ClientRect(window).size(), QSize(246, 385) * c.GamesFactor);

    ASSERT_TRUE(display.Key(window, QStringLiteral("alt+h")));
    QString about;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return !(about = display.Window(session.ProcessId(), QStringLiteral("Help"))).isEmpty(); }, 10000));
    // The home page's badge: 88 x 32 at 104, 282 in the 296 x 392 box.
    ASSERT_TRUE(display.Click(about, 148 * c.GamesFactor, 298 * c.GamesFactor));
    ASSERT_TRUE(e2e::WaitUntil([&] { return QFile::exists(written); }, 10000)) << "the link started no opener";

    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray environment = file.readAll();
    const QList<QByteArray> factor = Settings(environment, "QT_SCALE_FACTOR");
    if (*c.PlayersFactor != '\0') {
        EXPECT_EQ(factor.join(' ').toStdString(), "QT_SCALE_FACTOR=" + std::string(c.PlayersFactor));
    } else {
        EXPECT_TRUE(factor.isEmpty()) << factor.join(' ').toStdString();
    }
    EXPECT_TRUE(Settings(environment, "QT_QPA_PLATFORM").isEmpty())
        << Settings(environment, "QT_QPA_PLATFORM").join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Factors, StartedProgram,
                         ::testing::Values(
                             // The game rounds the player's 1.5 to 2.
                             StartedCase{"PlayersOwnFactor", QSize(1280, 1024), 0, "1.5", 2},
                             // A desktop at 200 % on a screen too low for the game at 2: the game
                             // asks Qt for a factor of its own, 1.
                             StartedCase{"FactorTheScreenForcedOnTheGame", QSize(1280, 720), 192, "", 1}),
                         [](const ::testing::TestParamInfo<StartedCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
