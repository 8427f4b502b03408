// Started where there is no display at all, the game says so in one line
// and ends, rather than aborting inside Qt.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "E2eSession.h"
#include "OwnXvfb.h"

namespace {

struct NoDisplayCase {
    const char* Name;
    bool DisplaySet;  // an X display named that nobody serves
    const char* Says;
};

// Failures name the case, not its bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, EndsWithOneLineThatSaysSo)
{
    e2e::Session session;   // for its copy of the game
    QTemporaryDir runtime;  // a runtime folder without a Wayland compositor
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Held unserved for the whole test, whatever runs beside it.
    const e2e::UnservedDisplay unserved(e2e::FirstUnservedDisplay, e2e::UnservedDisplays);
    const QString& display = unserved.Name();
    if (GetParam().DisplaySet) {
        ASSERT_FALSE(display.isEmpty()) << "no display number could be held unserved";
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(session.Folder());
    game.start(session.Folder() + QStringLiteral("/zelvik"), {});
    ASSERT_TRUE(game.waitForFinished(15000)) << "the game did not end";
    const QString said = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(game.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("zelvik: no display"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLatin1(GetParam().Says).arg(display))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1Char('\n'))) << said.toStdString();
    // Nothing written: the game never started.
    EXPECT_FALSE(QFile::exists(session.Folder() + QStringLiteral("/Zelvik.ini")));
}

INSTANTIATE_TEST_SUITE_P(Desktops, NoDisplay,
                         ::testing::Values(NoDisplayCase{"NothingSet", false, "DISPLAY is not set"},
                                           NoDisplayCase{"XDisplayNobodyServes", true, "\"%1\" cannot be reached"}),
                         [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
