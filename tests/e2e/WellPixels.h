// The game's client area at the default layout (block size 16, the well's
// corner at 5, 6): where the Start button is and what the well shows.
#pragma once

#include <QImage>

#include "E2eSession.h"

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

// A window is mapped before its first paint reaches the screen (on a busy
// machine visibly later), and until then a grab shows whatever was there: a
// test that judges the well first awaits it drawn, empty as at the start.
inline bool AwaitEmptyWell(const Session& session, int timeoutMs = 5000)
{
    return WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) == 0; }, timeoutMs);
}

}  // namespace e2e
