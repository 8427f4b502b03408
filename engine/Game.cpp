/*
 * Supplies the small steps that the engine's other operations share: measuring and colouring the
 * figure, choosing the next one, painting changes and switching the move buttons. They work on the
 * public state of Game and reach the screen only through window_.
 */
#include "Game.h"

namespace zelvik {

Game::Game(GameWindow& window, const GameOptions& options, RandomSource& random)
    : window_(window), options_(options), random_(random)
{
    // No real cell holds this value, so every cell starts out marked for painting.
    PaintedBoard.Fill(MustRepaint);
}

// The rightmost column with a block, or 0 for an empty matrix. Kind 0 in its PieceShapes form
// gives 3, and PieceHeight gives 2.
std::uint8_t Game::PieceWidth() const
{
    std::uint8_t width = 0;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (FallingPiece.Shape(r, c) != 0 && c > width) {
                width = static_cast<std::uint8_t>(c);
            }
        }
    }
    return width;
}

std::uint8_t Game::PieceHeight() const
{
    std::uint8_t height = 0;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (FallingPiece.Shape(r, c) != 0 && r > height) {
                height = static_cast<std::uint8_t>(r);
            }
        }
    }
    return height;
}

// Color must not be 0 here: the blocks would become empty cells, and a later call could not bring
// them back.
void Game::ApplyPieceColor()
{
    for (auto& cell : FallingPiece.Shape.Cells) {
        if (cell != 0) {
            cell = FallingPiece.Color;
        }
    }
}

void Game::DrawNextPiece()
{
    NextKind = static_cast<std::uint8_t>(random_.Below(PieceKinds));
    NextColor = static_cast<std::uint8_t>(1 + random_.Below(PieceColors));
}

// RepaintAll is false only during this call, so a FormPaint from elsewhere, such as FlashRow,
// repaints the whole well.
void Game::PaintChanged()
{
    RepaintAll = false;
    window_.FormPaint();
    RepaintAll = true;
}

void Game::SetMoveButtonsEnabled(bool enabled)
{
    window_.SetButtonEnabled(GameButton::Left, enabled);
    window_.SetButtonEnabled(GameButton::Turn, enabled);
    window_.SetButtonEnabled(GameButton::Right, enabled);
    window_.SetButtonEnabled(GameButton::Down, enabled);
}

}  // namespace zelvik
