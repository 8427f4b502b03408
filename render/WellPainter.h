// FormPaint: brings the well, the preview and the position pointer in line
// with the game's data.
#pragma once

#include "Game.h"
#include "GameOptions.h"
#include "Surface.h"

namespace zelvik {

// Cell size and preview origin, as the layout sets them.
struct WellGeometry {
    int BlockWidth = 16;
    int BlockHeight = 16;
    int PreviewLeft = 192;
    int PreviewTop = 162;
};

// The position pointer bar Shape1. Implementations must not redraw when a
// setter is given the value the bar already has.
class PointerBar {
public:
    virtual ~PointerBar() = default;
    virtual void SetPointerVisible(bool visible) = 0;
    virtual void SetPointerLeft(int left) = 0;
    virtual void SetPointerWidth(int width) = 0;
};

// Paints every cell if game.RepaintAll, else only cells where Board differs
// from PaintedBoard; the preview while options.Preview and the timer runs;
// then PaintedBoard := Board and the pointer follows the figure.
void FormPaint(Game& game, const GameOptions& options, const WellGeometry& geometry, bool timerEnabled,
               Surface& surface, PointerBar& shape1);

}  // namespace zelvik
