/*
 * Compares CheckValue with figures worked out by hand, from ordinary sums to the edges where one
 * of its steps has no result. Each case pairs a sum with an optional, so a missing result is
 * compared in the same way as a number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "ScoreCheck.h"

namespace zelvik {
namespace {

// Every figure here was worked out by hand: round(sum + ln(sum + 1000)),
// halves to even, then divided by 37 toward zero.
struct CheckCase {
    const char* name;
    std::int32_t sum;
    std::optional<std::int32_t> check;  // empty: no defined result
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScoreCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ScoreCheckTest, MatchesTheValueWorkedOutByHand)
{
    // An empty optional equals only another empty one, so the valid check 0 for the sum 0 cannot
    // pass for "no result".
    EXPECT_EQ(CheckValue(GetParam().sum), GetParam().check);
}

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// The edges lie next to each other. Max - 21 is the last sum with a result: one more gives Max +
// 1.488, which rounds to Max + 1 and no longer fits. At the low end -999 takes the logarithm of 1,
// -1000 that of 0, and Min that of a negative number.
INSTANTIATE_TEST_SUITE_P(Sums, ScoreCheckTest,
                         ::testing::Values(
                             // 44000 + 10.714 = 44010.714 -> 44011; 44011 / 37 = 1189.49 -> 1189
                             CheckCase{"DefaultList", 44000, 1189},
                             // 48200 + 10.804 -> 48211 = 37 * 1303 exactly
                             CheckCase{"RoundedUpToAMultipleOfTheDivisor", 48200, 1303},
                             // 100000 + 11.523 -> 100012; / 37 = 2703.03
                             CheckCase{"HundredThousand", 100000, 2703},
                             // 0 + 6.908 -> 7; / 37 = 0.19
                             CheckCase{"Zero", 0, 0},
                             // -500 + 6.215 = -493.785 -> -494; / 37 = -13.35 -> -13
                             CheckCase{"NegativeSumDividedTowardZero", -500, -13},
                             // -999 + ln 1 = -999 = -27 * 37
                             CheckCase{"LogarithmOfOne", -999, -27},
                             // Max - 21 + 21.488 -> Max exactly; / 37 = 58040098.57
                             CheckCase{"LargestDefinedSum", Max - 21, 58040098},
                             CheckCase{"RoundedPastThe32BitRange", Max - 20, std::nullopt},
                             CheckCase{"LogarithmOfZero", -1000, std::nullopt},
                             CheckCase{"LowestSum", Min, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvik
