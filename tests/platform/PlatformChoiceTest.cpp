#include "PlatformChoice.h"
#include "X11Desktop.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

struct ChoiceCase {
    const char* Name;
    PlatformSetting Setting;
    const char* Platform;
};

// Failures name the case, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }

class PreferredPlatformTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PreferredPlatformTest, IsX11WhereThereIsAnXDisplayAndThePlayerChoseNothing)
{
    EXPECT_EQ(PreferredPlatform(GetParam().Setting), QByteArray(GetParam().Platform));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PreferredPlatformTest,
    ::testing::Values(ChoiceCase{"WaylandSessionWithXWayland", {"", false, ":1"}, "xcb"},
                      ChoiceCase{"PlainX11", {"", false, ":0"}, "xcb"},
                      ChoiceCase{"WaylandChosen", {"wayland", false, ":1"}, ""},
                      ChoiceCase{"X11Chosen", {"xcb", false, ":1"}, ""},
                      ChoiceCase{"ChosenOnTheCommandLine", {"", true, ":1"}, ""},
                      ChoiceCase{"NoXDisplay", {"", false, ""}, ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });

struct DpiCase {
    const char* Name;
    const char* Resources;
    std::optional<double> Dpi;
};

// Failures name the case, not its bytes.
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.Name; }

class XftDpiTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(XftDpiTest, ReadsTheFontDpiOfTheResourceDatabase)
{
    EXPECT_EQ(XftDpi(GetParam().Resources), GetParam().Dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Databases, XftDpiTest,
    ::testing::Values(DpiCase{"Alone", "Xft.dpi:\t144\n", 144.0},
                      DpiCase{"AmongOthers", "Xcursor.size:\t24\nXft.dpi:  120\nXft.hinting:\t1\n", 120.0},
                      DpiCase{"SimilarNameOnly", "Xft.dpis:\t144\n*dpi:\t144\n", std::nullopt},
                      DpiCase{"NotANumber", "Xft.dpi:\thigh\n", std::nullopt},
                      DpiCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
