// The list a new hall-of-fame file starts with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvik {

constexpr std::uint8_t DefaultEntryCount = 10;

// Indexed 1..10 (index 0 unused); entry i scores i * DefaultScoreStep at
// level i, so index 10 heads the list.
extern const std::array<std::string_view, DefaultEntryCount + 1> DefaultNames;
extern const std::array<std::string_view, DefaultEntryCount + 1> DefaultQuotes;
constexpr std::int32_t DefaultScoreStep = 800;

}  // namespace zelvik
