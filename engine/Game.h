// The game: the well, the figure in play, the score and level, and every
// engine operation. It knows no pixels; it talks to its window only through
// GameWindow. The handlers keep the names of the window events they serve.
#pragma once

#include <cstdint>
#include <string>

#include "GameOptions.h"
#include "GameTypes.h"
#include "GameWindow.h"
#include "RandomSource.h"

namespace zelvik {

// Points a landed figure earns, by kind.
inline constexpr std::array<int, PieceKinds> LandingPoints{10, 30, 30, 25, 25, 15, 20};

// The tick interval in milliseconds for a level; 30 for any level outside 1..10.
int LevelInterval(int level);

class Game {
public:
    Game(GameWindow& window, const GameOptions& options, RandomSource& random);

    // --- state -----------------------------------------------------------
    BoardCells Board{};
    BoardCells PaintedBoard{};
    Piece FallingPiece{};
    std::uint8_t NextKind = 0;
    std::uint8_t NextColor = 0;
    std::uint8_t Level = 1;
    std::int32_t Score = 0;
    bool Falling = false;
    bool InTick = false;
    bool KeyBusy = false;
    bool RepaintAll = true;
    // True while the falling figure's blocks are written in Board. Only then
    // may RemovePiece clear its cells: anywhere else they are other blocks.
    bool PieceInWell = false;

    // --- board and figures -------------------------------------------------
    std::uint8_t PieceWidth() const;
    std::uint8_t PieceHeight() const;
    void ApplyPieceColor();
    // NextKind from 0..6, then NextColor from 1..8, without re-seeding.
    void DrawNextPiece();

    // --- game tick ---------------------------------------------------------
    void Timer1Timer();
    void NewPiece();

    // --- moving and collision ------------------------------------------------
    void RemovePiece();
    bool PlacePiece(PlaceMode mode);
    void sbtLeftClick();
    void sbtRightClick();
    void sbtDownClick();

    // --- rotation ----------------------------------------------------------
    void TurnPiece();
    void BuildTurnedShape();
    void sbtTurnClick();

    // --- line clearing -------------------------------------------------------
    void ClearFullRows();
    void FlashRow(int row);

    // --- scoring and levels ----------------------------------------------------
    void ScoreLanding();

    // --- game control ----------------------------------------------------------
    void sbtStartClick();
    void sbtPauseClick();
    void EndGame();
    void ShowBestScore();

    // How long each blink step of FlashRow stays on the screen.
    static constexpr int FlashStepMilliseconds = 20;

private:
    // A direct engine paint: only the changed cells.
    void PaintChanged();
    // Writes the figure's blocks at its position, testing nothing.
    void WritePiece();
    // The move buttons act only on a figure that is falling in a running
    // tick cycle: not on one that has landed, nor before the first figure.
    bool FigureInPlay() const;
    void SetMoveButtonsEnabled(bool enabled);
    // The game-over offer of a place in the hall of fame, and the closing
    // message. Throws whatever the window's hall-of-fame calls throw.
    void OfferHallOfFame();

    GameWindow& window_;
    const GameOptions& options_;
    RandomSource& random_;
};

}  // namespace zelvik
