// The check value stored in the last record of the hall-of-fame file: it
// guards the sum of the scores against casual editing.
#pragma once

#include <cstdint>
#include <optional>

namespace zelvik {

// A file passes only if it was written with the same two values. The
// divisor is kept small so that moving any one score by 100 or more
// always changes the check value.
constexpr std::int32_t CheckAddend = 1000;
constexpr std::int32_t CheckDivisor = 37;

// The sum of scores as the file format defines it: wrapping at 32 bits.
std::int32_t WrappingSum(std::int32_t sum, std::int32_t score);

// round(sum + ln(sum + CheckAddend)) / CheckDivisor, rounding halves to
// even and dividing toward zero. Empty when the logarithm is undefined
// (sum + CheckAddend <= 0) or the rounded value leaves the 32-bit range.
std::optional<std::int32_t> CheckValue(std::int32_t sum);

}  // namespace zelvik
