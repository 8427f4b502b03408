/*
 * Checks decisions about the display that depend only on the values passed in, so no case needs a
 * real X server or compositor. PreferredPlatform and NoDisplayMessage take the same
 * PlatformSetting: the first names the Qt platform to use, or returns an empty name to leave the
 * choice to Qt, and the second explains in one line why no display can be reached, or stays empty.
 * XftDpi reads a number out of X resource text. Each suite runs one test per table row.
 */
#include "PlatformChoice.h"
#include "X11Desktop.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

// Setting lists, in order: the chosen platform, whether one was chosen on the command line, the X
// display's name, whether it answers, whether a compositor is there, and whether Qt's Wayland
// platform is. Rows may leave out trailing values; PlainX11 stops at ":0" and still expects xcb,
// so an X display counts as answering by default.
struct ChoiceCase {
    const char* Name;
    PlatformSetting Setting;
    const char* Platform;
};

// Failures name the case, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PreferredPlatformTest : public ::testing::TestWithParam<ChoiceCase> {};

// A choice by the player comes first and gives an empty name. After that an answering X display
// gives xcb, and failing that a compositor gives wayland, but only if Qt's Wayland platform is
// present: {"", false, ":1", false, true} gives wayland, and the same with a final false gives an
// empty name.
TEST_P(PreferredPlatformTest, IsX11WhereAnXDisplayAnswersElseWaylandWhereACompositorDoesAndThePlayerChoseNothing)
{
    EXPECT_EQ(PreferredPlatform(GetParam().Setting), QByteArray(GetParam().Platform));
}

// The lambda at the end makes Name part of the test's name, so names must be unique within the
// suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, PreferredPlatformTest,
    ::testing::Values(ChoiceCase{"WaylandSessionWithXWayland", {"", false, ":1", true, false}, "xcb"},
                      ChoiceCase{"PlainX11", {"", false, ":0"}, "xcb"},
                      ChoiceCase{"WaylandChosen", {"wayland", false, ":1"}, ""},
                      ChoiceCase{"X11Chosen", {"xcb", false, ":1"}, ""},
                      ChoiceCase{"ChosenOnTheCommandLine", {"", true, ":1"}, ""},
                      ChoiceCase{"ChosenWithOnlyACompositor", {"xcb", false, "", false, true}, ""},
                      ChoiceCase{"NoDisplayAtAll", {"", false, "", false, false}, ""},
                      // Qt left to itself would try X11 in these and abort.
                      ChoiceCase{"OnlyACompositor", {"", false, "", false, true}, "wayland"},
                      ChoiceCase{"StaleXDisplayAndACompositor", {"", false, ":1", false, true}, "wayland"},
                      ChoiceCase{"StaleXDisplayAlone", {"", false, ":1", false, false}, ""},
                      ChoiceCase{"ACompositorWithoutQtsWaylandPlatform", {"", false, ":1", false, true, false}, ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });

struct NoDisplayCase {
    const char* Name;
    PlatformSetting Setting;
    // A fragment the message must contain, not the whole text.
    const char* Says;  // empty: no message
};

// Failures name the case, not its bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NoDisplayMessageTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayMessageTest, SaysInOneLineThatThereIsNoDisplayOnlyWhereNoneCanBeReached)
{
    const QString message = NoDisplayMessage(GetParam().Setting);
    // An empty fragment turns the check round: the message itself must be empty, and the checks
    // below, which need a text, are skipped.
    if (*GetParam().Says == '\0') {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        return;
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("zelvik: no display"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(GetParam().Says))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << message.toStdString();
}

// The stale ":7" alone gives a message, but with a compositor it gives none, as that can still be
// reached. Without Qt's Wayland platform the message returns and names qt6-wayland instead.
INSTANTIATE_TEST_SUITE_P(
    Settings, NoDisplayMessageTest,
    ::testing::Values(NoDisplayCase{"NothingSet", {"", false, "", false, false}, "DISPLAY is not set"},
                      NoDisplayCase{"StaleXDisplayAlone", {"", false, ":7", false, false}, "\":7\" cannot be reached"},
                      NoDisplayCase{"StaleXDisplayInAWaylandSession", {"", false, ":7", false, true}, ""},
                      NoDisplayCase{"WaylandAlone", {"", false, "", false, true}, ""},
                      NoDisplayCase{"XDisplayThere", {"", false, ":0", true, false}, ""},
                      NoDisplayCase{
                          "ACompositorWithoutQtsWaylandPlatform", {"", false, ":7", false, true, false}, "qt6-wayland"},
                      // The player's own choice is Qt's to try.
                      NoDisplayCase{"PlatformChosen", {"offscreen", false, "", false, false}, ""},
                      NoDisplayCase{"ChosenOnTheCommandLine", {"", true, "", false, false}, ""}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.Name); });

struct DpiCase {
    const char* Name;
    const char* Resources;
    // Without a value no usable entry was found, which is different from any number.
    std::optional<double> Dpi;
};

// Failures name the case, not its bytes.
void PrintTo(const DpiCase& c, std::ostream* os)
{
    *os << c.Name;
}

class XftDpiTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(XftDpiTest, ReadsTheFontDpiOfTheResourceDatabase)
{
    // Comparing doubles exactly is fine here, as 144 and 120 have exact representations. An empty
    // optional equals only another empty one.
    EXPECT_EQ(XftDpi(GetParam().Resources), GetParam().Dpi);
}

// The name has to match in full, so neither "Xft.dpis" nor "*dpi" counts, and the value may follow
// tabs or spaces.
INSTANTIATE_TEST_SUITE_P(
    Databases, XftDpiTest,
    ::testing::Values(DpiCase{"Alone", "Xft.dpi:\t144\n", 144.0},
                      DpiCase{"AmongOthers", "Xcursor.size:\t24\nXft.dpi:  120\nXft.hinting:\t1\n", 120.0},
                      DpiCase{"SimilarNameOnly", "Xft.dpis:\t144\n*dpi:\t144\n", std::nullopt},
                      DpiCase{"NotANumber", "Xft.dpi:\thigh\n", std::nullopt}, DpiCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
