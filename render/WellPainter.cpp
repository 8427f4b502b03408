/*
 * Draws the well by comparing the game's board with a copy of what was last painted, so an
 * unchanged cell costs no drawing. FormPaint runs the passes in order: well, preview, copying the
 * board, and then the pointer bar.
 */
#include "WellPainter.h"

#include "BlockPainter.h"
#include "Palette.h"

namespace zelvik {

namespace {
// The well's cells start 3 pixels inside Bevel3's line.
constexpr int WellLeft = 5;
constexpr int WellTop = 6;
constexpr int PreviewCell = 9;

void PaintWell(Game& game, const GameOptions& options, const WellGeometry& geometry, Surface& surface)
{
    for (int r = 1; r <= WellRows; ++r) {
        for (int c = 1; c <= WellColumns; ++c) {
            const ColorIndex cell = game.Board(r, c);
            if (cell == game.PaintedBoard(r, c)) {
                continue;
            }
            // Rows and columns count from 1: with 16-pixel blocks column 3 starts at 5 + 2 * 16 =
            // 37.
            const int left = WellLeft + (c - 1) * geometry.BlockWidth;
            const int top = WellTop + (r - 1) * geometry.BlockHeight;
            surface.SetFillColor(CellColor(cell, options));
            DrawBlock(surface, left, top, left + geometry.BlockWidth, top + geometry.BlockHeight, cell != 0);
        }
    }
}

// All eight cells every time: the window may have wiped the area since.
void PaintPreview(const Game& game, const GameOptions& options, const WellGeometry& geometry, Surface& surface)
{
    const PieceShape& shape = PieceShapes.at(game.NextKind);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const bool block = shape(r, c) != 0;
            // Empty preview cells take the window's button colour, not the well's background.
            surface.SetFillColor(block ? CellColor(game.NextColor, options) : SystemColorRef(SystemColor::ButtonFace));
            const int left = geometry.PreviewLeft + (c - 1) * PreviewCell;
            const int top = geometry.PreviewTop + (r - 1) * PreviewCell;
            DrawBlock(surface, left, top, left + PreviewCell, top + PreviewCell, block);
        }
    }
}
}  // namespace

void FormPaint(Game& game, const GameOptions& options, const WellGeometry& geometry, bool timerEnabled,
               Surface& surface, PointerBar& shape1)
{
    if (game.RepaintAll) {
        // Makes the comparison in PaintWell fail for each cell, provided Board never holds this
        // value itself.
        game.PaintedBoard.Fill(MustRepaint);
    }
    PaintWell(game, options, geometry, surface);
    if (options.Preview && timerEnabled) {
        PaintPreview(game, options, geometry, surface);
    }
    // Must follow PaintWell: copied earlier, the boards would be equal and changes would not be
    // drawn.
    game.PaintedBoard = game.Board;

    if (options.Pointer) {
        shape1.SetPointerVisible(true);
        // No 1 is subtracted here: Column 0 puts the bar at the first cell's left edge.
        shape1.SetPointerLeft(WellLeft + game.FallingPiece.Column * geometry.BlockWidth);
        shape1.SetPointerWidth(game.PieceWidth() * geometry.BlockWidth);
    } else {
        shape1.SetPointerVisible(false);
    }
}

}  // namespace zelvik
