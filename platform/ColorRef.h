// A colour value in the Windows layout: red in bits 0-7, green in 8-15,
// blue in 16-23. A value with the top bit set names a system colour by its
// number (bits 0-7) instead.
#pragma once

#include <cstdint>

namespace zelvik {

using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int red, int green, int blue)
{
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) | (static_cast<ColorRef>(blue) << 16);
}
constexpr int RedOf(ColorRef color)
{
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(ColorRef color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

inline constexpr ColorRef SystemColorFlag = 0x80000000u;
constexpr bool IsSystemColor(ColorRef color)
{
    return (color & SystemColorFlag) != 0;
}

// The system colours the game uses, by their Windows numbers.
enum class SystemColor : std::uint8_t {
    Window = 5,
    ButtonFace = 15,
    ButtonShadow = 16,
    ButtonHighlight = 20,
};
constexpr ColorRef SystemColorRef(SystemColor which)
{
    return SystemColorFlag | static_cast<ColorRef>(which);
}

}  // namespace zelvik
