/*
 * Adds scores one at a time into a 32-bit running total and derives from that total a check
 * number, or nothing where the formula has no usable result.
 */
#include "ScoreCheck.h"

#include <cmath>
#include <limits>

namespace zelvik {

std::int32_t WrappingSum(std::int32_t sum, std::int32_t score)
{
    // Unsigned addition wraps without undefined behaviour; the conversion
    // back is modular since C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) + static_cast<std::uint32_t>(score));
}

std::optional<std::int32_t> CheckValue(std::int32_t sum)
{
    const double argument = static_cast<double>(sum) + CheckAddend;
    if (!(argument > 0.0)) {
        return std::nullopt;
    }
    // For a sum of 44000, ln(45000) is about 10.71, the rounded value 44011 and the result 1189.
    const double rounded = std::nearbyint(static_cast<double>(sum) + std::log(argument));
    // Near the 32-bit maximum the logarithm adds about 21 and can leave the range, where the cast
    // below would be undefined.
    if (!(rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded) / CheckDivisor;
}

}  // namespace zelvik
