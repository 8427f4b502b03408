// The entries that the kill test's child adds, in order; each beats the
// last entry of the list it is added to, as the game requires.
#pragma once

#include <array>
#include <cstdint>

namespace zelvik::test {

struct KillTestEntry {
    const char* Name;
    const char* Quote;
    std::int32_t Score;
    std::uint8_t Level;
};

inline constexpr std::array<KillTestEntry, 6> KillTestEntries{{
    {"Ann", "First of all!", 9000, 9},
    {"Bo", "", 5000, 5},
    {"Cy", "A tie with Kit", 4800, 4},
    {"Di", "Just in: a quote far longer than the seventy characters that a record holds", 3300, 3},
    {"Ed", "Top!", 20000, 10},
    {"Flo", "Middle", 7000, 7},
}};

}  // namespace zelvik::test
