// The game's client area at the default layout (block size 16, the well's
// corner at 5, 6): where the Start button is and what the well shows.
#pragma once

#include <QImage>

namespace e2e {

constexpr int Block = 16;
// Client coordinates of the Start button.
constexpr int StartX = 209, StartY = 16;

// The leftmost column of the well that shows a block, or 0.
inline int LeftmostBlockColumn(const QImage& image)
{
    constexpr int block = Block;
    const QRgb navy = qRgb(0, 0, 128);
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 23; ++row) {
            const int x = 5 + (column - 1) * block + block / 2;
            const int y = 6 + (row - 1) * block + block / 2;
            if (image.pixel(x, y) != navy) {
                return column;
            }
        }
    }
    return 0;
}

}  // namespace e2e
