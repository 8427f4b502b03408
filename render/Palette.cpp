#include "Palette.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "SystemColors.h"

namespace zelvik {

namespace {
constexpr double TwoTo40 = 1099511627776.0;

// Indices 1..8; 7 repeats 5's yellow, so yellow comes twice as often.
constexpr std::array<ColorRef, 8> BlockColors{
    Rgb(192, 192, 192), Rgb(208, 20, 20),  Rgb(20, 208, 20),  Rgb(20, 20, 208),
    Rgb(208, 208, 20),  Rgb(20, 208, 208), Rgb(208, 208, 20), Rgb(208, 20, 208),
};

// Nearest whole number, an exact half going to the even neighbour, without
// depending on the floating-point environment's rounding mode.
long long RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    auto result = static_cast<long long>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

int ShadePart(int part, double factor)
{
    const long long scaled = RoundHalfEven(part * factor);
    return scaled > 255 ? 255 : static_cast<int>(scaled);
}
}  // namespace

// 0.7 cut down to 40 significant bits. Being a hair below 0.7, it rounds the
// dark edge of parts ending in 5 down: 5 gives 3, not 4.
extern const double DarkFactor = static_cast<double>(static_cast<std::int64_t>(0.7 * TwoTo40)) / TwoTo40;

ColorRef CellColor(ColorIndex index, const GameOptions& options)
{
    if (index == 0) {
        return static_cast<ColorRef>(options.BGColor);
    }
    return BlockColors.at(index - 1);
}

ColorRef ShadeColor(ColorRef color, double factor)
{
    const ColorRef plain = ResolveColor(color) & 0x00FFFFFFu;
    return Rgb(ShadePart(RedOf(plain), factor), ShadePart(GreenOf(plain), factor), ShadePart(BlueOf(plain), factor));
}

}  // namespace zelvik
