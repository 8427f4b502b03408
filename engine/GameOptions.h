// The player's settings, one field per key of the configuration file.
#pragma once

#include <cstdint>

namespace zelvik {

// The block sizes a player may choose; the window is laid out at one of them.
inline constexpr std::int32_t SmallestBlockSize = 15;
inline constexpr std::int32_t LargestBlockSize = 64;

struct GameOptions {
    std::int32_t Left = 1;
    std::int32_t Top = 1;
    bool Preview = true;
    std::uint8_t Level = 1;  // start level; 1..10 in normal use
    bool SysTray = false;
    std::int32_t BGColor = 8388608;  // 0x00BBGGRR: red 0, green 0, blue 128
    bool Pointer = true;
    bool BlinkRow = false;
    std::int32_t BlockSize = 16;  // SmallestBlockSize..LargestBlockSize

    bool operator==(const GameOptions&) const = default;
};

}  // namespace zelvik
