#include "Game.h"

namespace zelvik {

void Game::ClearFullRows()
{
    window_.SetTimer1Enabled(false);
    // The falling figure's blocks must never complete a row.
    RemovePiece();

    int removed = 0;
    for (int row = 1; row <= WellRows; ++row) {
        int filled = 0;
        for (int c = 1; c <= WellColumns; ++c) {
            if (Board(row, c) != 0) {
                ++filled;
            }
        }
        if (filled != WellColumns) {
            continue;
        }
        ++removed;
        if (options_.BlinkRow) {
            FlashRow(row);
        }
        for (int r = row; r >= 2; --r) {
            for (int c = 1; c <= WellColumns; ++c) {
                Board(r, c) = Board(r - 1, c);
            }
        }
        for (int c = 1; c <= WellColumns; ++c) {
            Board(1, c) = 0;
        }
    }

    if (removed > 1) {
        Score += removed * 15;
    }
    PlacePiece(PlaceMode::PlaceDown);
    window_.SetTimer1Enabled(true);
}

void Game::FlashRow(int row)
{
    // RepaintAll stays set: each step repaints the whole well. Each step is
    // held briefly, or the blink would be over before anyone saw it.
    for (int value = 0; value <= PieceColors; ++value) {
        for (int c = 1; c <= WellColumns; ++c) {
            Board(row, c) = static_cast<ColorIndex>(value);
        }
        window_.FormPaint();
        window_.HoldFrame(FlashStepMilliseconds);
    }
}

}  // namespace zelvik
