// The player's settings, one field per key of the configuration file.
#pragma once

#include <cstdint>

namespace zelvik {

struct GameOptions {
    std::int32_t Left = 1;
    std::int32_t Top = 1;
    bool Preview = true;
    std::uint8_t Level = 1;  // start level; 1..10 in normal use
    bool SysTray = false;
    std::int32_t BGColor = 8388608;  // 0x00BBGGRR: red 0, green 0, blue 128
    bool Pointer = true;
    bool BlinkRow = false;
    std::int32_t BlockSize = 16;  // 15..64

    bool operator==(const GameOptions&) const = default;
};

}  // namespace zelvik
