// What the game reads of an X11 desktop's own lists, from their numbers.
#include "X11Desktop.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace zelvik {
namespace {

struct WorkAreaCase {
    const char* Name;
    std::vector<std::uint32_t> Areas;  // x, y, width, height per desktop
    std::optional<std::uint32_t> Current;
    QRect Expected;
};

// Failures name the case, not its bytes.
void PrintTo(const WorkAreaCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CurrentWorkAreaTest : public ::testing::TestWithParam<WorkAreaCase> {};

TEST_P(CurrentWorkAreaTest, IsTheAreaOfTheDesktopShownNow)
{
    EXPECT_EQ(CurrentWorkArea(GetParam().Areas, GetParam().Current), GetParam().Expected);
}

// Two desktops: a panel at the bottom of the first, one at the left of the second.
const std::vector<std::uint32_t> TwoDesktops{0, 0, 1366, 740, 48, 0, 1318, 768};

INSTANTIATE_TEST_SUITE_P(
    Lists, CurrentWorkAreaTest,
    ::testing::Values(WorkAreaCase{"FirstDesktop", TwoDesktops, 0, QRect(0, 0, 1366, 740)},
                      WorkAreaCase{"SecondDesktop", TwoDesktops, 1, QRect(48, 0, 1318, 768)},
                      WorkAreaCase{"NoCurrentDesktopSaid", TwoDesktops, std::nullopt, QRect(0, 0, 1366, 740)},
                      WorkAreaCase{"CurrentBeyondTheList", TwoDesktops, 2, QRect()},
                      WorkAreaCase{"NoList", {}, 0, QRect()}, WorkAreaCase{"CutShort", {0, 0, 1366}, 0, QRect()},
                      WorkAreaCase{"EmptyArea", {0, 0, 0, 768}, 0, QRect()}),
    [](const ::testing::TestParamInfo<WorkAreaCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelvik
