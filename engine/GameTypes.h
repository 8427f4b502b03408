// The well, the figure matrices and the figure in play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zelvik {

// Colour index: 0 empty, 1..8 figure colours, 255 only in PaintedBoard
// (a cell that must be repainted).
using ColorIndex = std::uint8_t;
inline constexpr ColorIndex MustRepaint = 0xFF;

inline constexpr int WellRows = 23;
inline constexpr int WellColumns = 10;

// 23 x 10 colour indices, stored row by row; rows and columns count from 1,
// row 1 at the top. No border cells: walls and floor are arithmetic.
struct BoardCells {
    std::array<ColorIndex, std::size_t{WellRows} * WellColumns> Cells{};

    ColorIndex& operator()(int row, int column) { return Cells[Index(row, column)]; }
    ColorIndex operator()(int row, int column) const { return Cells[Index(row, column)]; }
    void Fill(ColorIndex value) { Cells.fill(value); }
    bool operator==(const BoardCells&) const = default;

    static std::size_t Index(int row, int column)
    {
        return static_cast<std::size_t>(row - 1) * WellColumns + static_cast<std::size_t>(column - 1);
    }
};

// A 4 x 4 figure matrix aligned to its top-left corner, rows and columns 1..4.
struct PieceShape {
    std::array<std::uint8_t, 16> Cells{};

    std::uint8_t& operator()(int row, int column) { return Cells[(row - 1) * 4 + (column - 1)]; }
    std::uint8_t operator()(int row, int column) const { return Cells[(row - 1) * 4 + (column - 1)]; }
    bool operator==(const PieceShape&) const = default;
};

inline constexpr int PieceKinds = 7;
inline constexpr int PieceColors = 8;

// The seven figures, kinds 0..6; a block is 1.
inline constexpr std::array<PieceShape, PieceKinds> PieceShapes{{
    {{0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

// The figure in play. Matrix cell (r, c) lies in well cell (Row + r, Column + c).
struct Piece {
    PieceShape Shape{};
    std::uint8_t Kind = 0;    // 0..6, index into PieceShapes
    std::uint8_t Color = 0;   // 1..8
    std::uint8_t Column = 0;  // 0..9
    std::uint8_t Row = 0;     // 0..22
    std::uint8_t Turn = 0;    // 0..3; 3 is the base shape
};

// How a refused placement is undone (see Game::PlacePiece).
enum class PlaceMode { PlaceDown, PlaceLeft, PlaceRight };

}  // namespace zelvik
