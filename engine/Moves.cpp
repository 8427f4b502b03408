#include "Game.h"

namespace zelvik {

void Game::RemovePiece()
{
    if (!PieceInWell) {
        return;
    }
    PieceInWell = false;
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

    WritePiece();
    PaintChanged();
    return true;
}

void Game::WritePiece()
{
    const int height = PieceHeight();
    const int width = PieceWidth();
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            if (FallingPiece.Shape(r, c) != 0) {
                Board(FallingPiece.Row + r, FallingPiece.Column + c) = FallingPiece.Shape(r, c);
            }
        }
    }
    PieceInWell = true;
}

bool Game::FigureInPlay() const
{
    return Falling && !InTick;
}

void Game::sbtLeftClick()
{
    if (!FigureInPlay()) {
        return;
    }
    // Re-enabling restarts the countdown, so the next fall comes a full
    // interval after the move, whether or not it moved.
    window_.SetTimer1Enabled(false);
    if (FallingPiece.Column > 0) {
        RemovePiece();
        --FallingPiece.Column;
        if (!PlacePiece(PlaceMode::PlaceLeft)) {
            // Refused and moved back: the screen still shows it there.
            WritePiece();
        }
    }
    window_.SetTimer1Enabled(true);
}

void Game::sbtRightClick()
{
    if (!FigureInPlay()) {
        return;
    }
    window_.SetTimer1Enabled(false);
    if (PieceWidth() + FallingPiece.Column < WellColumns) {
        RemovePiece();
        ++FallingPiece.Column;
        if (!PlacePiece(PlaceMode::PlaceRight)) {
            WritePiece();
        }
    }
    window_.SetTimer1Enabled(true);
}

void Game::sbtDownClick()
{
    if (!FigureInPlay()) {
        return;
    }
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

    // A game that ended in the second tick keeps InTick set and its timer
    // off: the window is idle, not running.
    if (!InTick) {
        window_.SetTimer1Enabled(true);
    }
}

}  // namespace zelvik
