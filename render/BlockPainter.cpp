#include "BlockPainter.h"

#include "Palette.h"

namespace zelvik {

void DrawBlock(Surface& surface, int left, int top, int right, int bottom, bool raised)
{
    if (!raised) {
        surface.FillRect(left, top, right, bottom);
        return;
    }
    const ColorRef base = surface.FillColor();
    surface.FillRect(left + 1, top + 1, right - 1, bottom - 1);

    // Two rings: light along the top and left, dark along the bottom and
    // right. Lines leave their end point out, so the dark lines, drawn last,
    // stop short of the top-right corners and the light ones keep them.
    surface.SetLineColor(ShadeColor(base, LightFactor));
    surface.MoveTo(right - 1, top);
    surface.LineTo(left, top);
    surface.LineTo(left, bottom - 1);
    surface.MoveTo(right - 2, top + 1);
    surface.LineTo(left + 1, top + 1);
    surface.LineTo(left + 1, bottom - 2);

    surface.SetLineColor(ShadeColor(base, DarkFactor));
    surface.MoveTo(left, bottom - 1);
    surface.LineTo(right - 1, bottom - 1);
    surface.LineTo(right - 1, top);
    surface.MoveTo(left + 1, bottom - 2);
    surface.LineTo(right - 2, bottom - 2);
    surface.LineTo(right - 2, top + 1);
}

}  // namespace zelvik
