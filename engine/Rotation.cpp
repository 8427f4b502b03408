#include "Game.h"

namespace zelvik {

namespace {

bool RowEmpty(const PieceShape& shape, int row)
{
    for (int c = 1; c <= 4; ++c) {
        if (shape(row, c) != 0) {
            return false;
        }
    }
    return true;
}

bool ColumnEmpty(const PieceShape& shape, int column)
{
    for (int r = 1; r <= 4; ++r) {
        if (shape(r, column) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Game::BuildTurnedShape()
{
    auto& shape = FallingPiece.Shape;
    shape = PieceShapes[FallingPiece.Kind];

    for (int turn = 0; turn <= FallingPiece.Turn; ++turn) {
        PieceShape turned{};
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                turned(r, c) = shape(5 - c, r);
            }
        }
        shape = turned;
    }
    ApplyPieceColor();

    // At most three shifts each way: a figure whose colour is still 0 (the
    // figure of no game yet) has no blocks left, and would otherwise never
    // reach the corner.
    for (int shift = 0; shift < 3 && RowEmpty(shape, 1); ++shift) {
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 4; ++c) {
                shape(r, c) = shape(r + 1, c);
            }
        }
        for (int c = 1; c <= 4; ++c) {
            shape(4, c) = 0;
        }
    }
    for (int shift = 0; shift < 3 && ColumnEmpty(shape, 1); ++shift) {
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 3; ++c) {
                shape(r, c) = shape(r, c + 1);
            }
            shape(r, 4) = 0;
        }
    }
}

void Game::TurnPiece()
{
    RemovePiece();
    const Piece before = FallingPiece;
    FallingPiece.Turn = FallingPiece.Turn > 0 ? static_cast<std::uint8_t>(FallingPiece.Turn - 1) : 3;
    BuildTurnedShape();
    if (PlacePiece(PlaceMode::PlaceDown)) {
        return;
    }
    // The refusal has already lifted the figure a row (and the wall may have
    // pushed it left); the old orientation goes back there.
    FallingPiece.Turn = before.Turn;
    BuildTurnedShape();
    if (PlacePiece(PlaceMode::PlaceDown)) {
        return;
    }
    // No room there either: the figure stays exactly where it was.
    FallingPiece = before;
    WritePiece();
}

void Game::sbtTurnClick()
{
    if (!FigureInPlay()) {
        return;
    }
    window_.SetTimer1Enabled(false);
    TurnPiece();
    window_.SetTimer1Enabled(true);
}

}  // namespace zelvik
