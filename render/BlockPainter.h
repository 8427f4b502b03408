// One cell of the well or the preview: flat, or raised with a two-pixel edge.
#pragma once

#include "Surface.h"

namespace zelvik {

// Draws into left <= x < right, top <= y < bottom in the surface's current
// fill colour. Changes the line colour; leaves the fill colour as it was.
void DrawBlock(Surface& surface, int left, int top, int right, int bottom, bool raised);

}  // namespace zelvik
