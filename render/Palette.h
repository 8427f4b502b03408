// The nine cell colours and the edge shading of raised blocks.
#pragma once

#include "ColorRef.h"
#include "GameOptions.h"
#include "GameTypes.h"

namespace zelvik {

inline constexpr double LightFactor = 3.0;
// 0.7 as stored with a 40-bit mantissa: the nearest such number below 0.7.
// It makes the dark edge round halves down: (7 * c + 4) div 10.
extern const double DarkFactor;

// Index 0 is the background colour of the options, read at every call.
ColorRef CellColor(ColorIndex index, const GameOptions& options);

// Scales red, green and blue by factor, rounding halves to even, capped at 255.
ColorRef ShadeColor(ColorRef color, double factor);

}  // namespace zelvik
