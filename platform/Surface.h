// The drawing surface the block painter needs: a fill colour, filled
// rectangles, a line colour and one-pixel lines.
#pragma once

#include "ColorRef.h"

namespace zelvik {

class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetFillColor(ColorRef color) = 0;
    virtual ColorRef FillColor() const = 0;
    // Fills left <= x < right, top <= y < bottom.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;

    virtual void SetLineColor(ColorRef color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current point to (x, y), covering the start point but
    // not the end point, and makes (x, y) the current point.
    virtual void LineTo(int x, int y) = 0;
};

}  // namespace zelvik
