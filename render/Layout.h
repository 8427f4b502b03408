// The main window's geometry for a block size, as a pure function.
#pragma once

#include "GameOptions.h"

namespace zelvik {

struct LayoutRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const LayoutRect&) const = default;
};

struct WindowLayout {
    // The window's outer top-left corner on the screen.
    int WindowLeft = 0;
    int WindowTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;

    int BlockWidth = 0;
    int BlockHeight = 0;
    int PreviewLeft = 0;
    int PreviewTop = 0;

    LayoutRect Bevel3;
    LayoutRect Shape1;  // width 0: the next paint sets left and width
    LayoutRect sbtStart, sbtPause, sbtOpts, sbtScore, sbtHelp, sbtClose;
    LayoutRect bvPreview;
    LayoutRect sbtLeft, sbtTurn, sbtRight, sbtDown;
    LayoutRect Label1, Bevel1, lblLevel;
    LayoutRect Label2, Bevel2, lblScore;
    LayoutRect Label5, Bevel4, lblHiScore;
};

WindowLayout LayoutWindow(int blockSize, bool pointer, int storedLeft, int storedTop);

// The largest block size from SmallestBlockSize up to `wanted` whose client
// area fits into room (width x height); SmallestBlockSize where none does.
int FittingBlockSize(int wanted, bool pointer, int roomWidth, int roomHeight);

// Client height for a well frame of the given height: + 6, + 3 with the pointer.
int ClientHeightFor(int bevel3Height, bool pointer);

}  // namespace zelvik
