#include "Game.h"

#include <charconv>
#include <string>

namespace zelvik {

namespace {

// True when the label already shows value; a text that is not a decimal
// number never matches, so it gets rewritten.
bool LabelShows(const std::string& text, long long value)
{
    long long shown = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, shown);
    return error == std::errc{} && end == last && shown == value;
}

}  // namespace

void Game::Timer1Timer()
{
    // A nested call from a modal box inside a tick, or a tick after game over.
    if (InTick) {
        return;
    }
    InTick = true;

    if (!LabelShows(window_.LabelText(GameLabel::Level), Level)) {
        window_.SetLabelText(GameLabel::Level, std::to_string(Level));
    }
    if (!LabelShows(window_.LabelText(GameLabel::Score), Score)) {
        window_.SetLabelText(GameLabel::Score, std::to_string(Score));
    }

    if (!Falling) {
        NewPiece();
        if (!PlacePiece(PlaceMode::PlaceDown)) {
            // The start position is blocked. InTick stays set until the next
            // start, so the timer events that still arrive do nothing.
            EndGame();
            return;
        }
        Falling = true;
    } else {
        RemovePiece();
        ++FallingPiece.Row;
        if (!PlacePiece(PlaceMode::PlaceDown)) {
            ScoreLanding();
            Falling = false;
        }
    }

    // Also writes a landed figure back into the well, where it stays.
    ClearFullRows();
    if (Falling && !PieceInWell) {
        // Rows removed under the new figure at the top moved blocks into its
        // cells, so it cannot enter the well: the well is full.
        EndGame();
        return;
    }
    InTick = false;
}

void Game::NewPiece()
{
    window_.SetTimer1Enabled(false);
    // The figure before it, if any, is now part of the well.
    PieceInWell = false;
    FallingPiece.Color = NextColor;
    FallingPiece.Kind = NextKind;
    FallingPiece.Column = 5;
    FallingPiece.Row = 0;
    FallingPiece.Turn = 3;
    FallingPiece.Shape = PieceShapes[FallingPiece.Kind];
    ApplyPieceColor();
    random_.SeedFromClock();
    DrawNextPiece();
    window_.SetTimer1Enabled(true);
}

}  // namespace zelvik
