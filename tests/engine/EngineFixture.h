// A game on a fake window with scripted figures, and helpers to lay out the
// well and read it back as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeGameWindow.h"
#include "Game.h"
#include "ScriptedRandom.h"

namespace zelvik::test {

using Cell = std::pair<int, int>;  // (row, column) of the well

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        // Settings with no point corrections unless a test asks for them.
        options.Preview = true;
        options.Pointer = false;
        options.BlinkRow = false;
        options.Level = 1;
        window.Attach(game);
    }

    // Starts a game whose first figure will be `kind` in `color`.
    void StartWith(int kind, int color = 1)
    {
        random.QueueFigure(kind, color);
        game.sbtStartClick();
    }

    // Puts a figure of `kind` at (column, row) in the given orientation and
    // writes it into the well as the falling figure.
    void PutPiece(int kind, int column, int row, int turn = 3, int color = 1)
    {
        auto& piece = game.FallingPiece;
        piece.Kind = static_cast<std::uint8_t>(kind);
        piece.Color = static_cast<std::uint8_t>(color);
        piece.Column = static_cast<std::uint8_t>(column);
        piece.Row = static_cast<std::uint8_t>(row);
        piece.Turn = static_cast<std::uint8_t>(turn);
        game.BuildTurnedShape();
        ASSERT_TRUE(game.PlacePiece(PlaceMode::PlaceDown));
        game.Falling = true;
    }

    // Ten characters: '.' empty, a digit the colour index, '#' (or anything
    // else) a fixed block stored as 9, apart from the figures' colours.
    void SetRow(int row, const std::string& pattern)
    {
        ASSERT_EQ(pattern.size(), 10u);
        for (int c = 1; c <= 10; ++c) {
            const char ch = pattern[c - 1];
            game.Board(row, c) = ch == '.' ? 0 : (ch >= '1' && ch <= '9') ? ch - '0' : 9;
        }
    }

    std::string RowText(int row) const
    {
        std::string text;
        for (int c = 1; c <= 10; ++c) {
            const int value = game.Board(row, c);
            text += value == 0 ? '.' : value == 9 ? '#' : static_cast<char>('0' + value);
        }
        return text;
    }

    std::vector<Cell> CellsHolding(int value) const
    {
        std::vector<Cell> cells;
        for (int r = 1; r <= WellRows; ++r) {
            for (int c = 1; c <= WellColumns; ++c) {
                if (game.Board(r, c) == value) {
                    cells.emplace_back(r, c);
                }
            }
        }
        return cells;
    }

    int FilledCells() const
    {
        int count = 0;
        for (auto cell : game.Board.Cells) {
            count += cell != 0 ? 1 : 0;
        }
        return count;
    }

    // The figure's matrix as rows from top to bottom, "X" a block, "." empty,
    // cut to the figure's width and height: ".X./XXX".
    std::string ShapeText() const
    {
        std::string text;
        for (int r = 1; r <= game.PieceHeight(); ++r) {
            if (r > 1) {
                text += '/';
            }
            for (int c = 1; c <= game.PieceWidth(); ++c) {
                text += game.FallingPiece.Shape(r, c) != 0 ? 'X' : '.';
            }
        }
        return text;
    }

    void ForgetCalls()
    {
        window.paints.clear();
        window.holds.clear();
        window.log.clear();
        window.labelWrites.clear();
        window.intervalCalls.clear();
        window.countdownStarts = 0;
    }

    FakeGameWindow window;
    ScriptedRandom random;
    GameOptions options;
    Game game{window, options, random};
};

}  // namespace zelvik::test
