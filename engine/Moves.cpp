#include "Game.h"

namespace zelvik {

void Game::RemovePiece()
{
    const int height = PieceHeight();
    const int width = PieceWidth();
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            if (FallingPiece.Shape(r, c) != 0) {
                Board(FallingPiece.Row + r, FallingPiece.Column + c) = 0;
            }
        }
    }
}

bool Game::PlacePiece(PlaceMode mode)
{
    auto& piece = FallingPiece;
    const int height = PieceHeight();
    const int width = PieceWidth();

    if (mode == PlaceMode::PlaceDown) {
        if (height + piece.Row > WellRows) {
            --piece.Row;
            return false;
        }
        // The push stays even if the placement is refused below.
        while (width + piece.Column > WellColumns) {
            --piece.Column;
        }
    }

    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            if (piece.Shape(r, c) != 0 && Board(piece.Row + r, piece.Column + c) != 0) {
                switch (mode) {
                case PlaceMode::PlaceDown:
                    if (piece.Row > 0) {
                        --piece.Row;
                    }
                    break;
                case PlaceMode::PlaceLeft:
                    ++piece.Column;
                    break;
                case PlaceMode::PlaceRight:
                    --piece.Column;
                    break;
                }
                return false;
            }
        }
    }

    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            if (piece.Shape(r, c) != 0) {
                Board(piece.Row + r, piece.Column + c) = piece.Shape(r, c);
            }
        }
    }
    PaintChanged();
    return true;
}

void Game::sbtLeftClick()
{
    // Re-enabling restarts the countdown, so the next fall comes a full
    // interval after the move, whether or not it moved.
    window_.SetTimer1Enabled(false);
    if (FallingPiece.Column > 0) {
        RemovePiece();
        --FallingPiece.Column;
        PlacePiece(PlaceMode::PlaceLeft);
    }
    window_.SetTimer1Enabled(true);
}

void Game::sbtRightClick()
{
    window_.SetTimer1Enabled(false);
    if (PieceWidth() + FallingPiece.Column < WellColumns) {
        RemovePiece();
        ++FallingPiece.Column;
        PlacePiece(PlaceMode::PlaceRight);
    }
    window_.SetTimer1Enabled(true);
}

void Game::sbtDownClick()
{
    window_.SetTimer1Enabled(false);
    // The bonus counts from where the drop began, even if nothing moves.
    Score += (WellRows - FallingPiece.Row) / 2;
    do {
        RemovePiece();
        ++FallingPiece.Row;
    } while (PlacePiece(PlaceMode::PlaceDown));

    // First tick: the fall is refused again, so the figure lands and is
    // written back. Second tick: the next figure, or the end of the game.
    Falling = true;
    Timer1Timer();
    Falling = false;
    Timer1Timer();

    // Also after a game that ended just now: the timer then runs on, and its
    // ticks do nothing until the next start.
    window_.SetTimer1Enabled(true);
}

}  // namespace zelvik
