/*
 * Checks VirtualKeyCode against a table of Qt keys and the integers expected for them, with 0 as
 * the result for a key that has no code. The mapping can't be reversed: Return and Enter both give
 * 13, Tab and Backtab both 9.
 */
#include "KeyCodes.h"

#include <gtest/gtest.h>
#include <Qt>

namespace zelvik {
namespace {

TEST(VirtualKeyCode, MapsQtKeysToWindowsCodes)
{
    struct Case {
        int QtKey;
        int Code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_F1, 112},
        {Qt::Key_F2, 113},
        {Qt::Key_F3, 114},
        {Qt::Key_F4, 115},
        {Qt::Key_F12, 123},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Backspace, 8},
        {Qt::Key_A, 65},
        {Qt::Key_Z, 90},
        {Qt::Key_0, 48},
        {Qt::Key_9, 57},
        // No code of ours.
        {Qt::Key_F13, 0},
        {Qt::Key_Shift, 0},
        {Qt::Key_PageUp, 0},
        {Qt::Key_Exclam, 0},
        {Qt::Key_BracketLeft, 0},
        {Qt::Key_Adiaeresis, 0},
        {Qt::Key_unknown, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch. Qt lists its keys in hexadecimal,
        // so the printed value can be looked up directly.
        EXPECT_EQ(VirtualKeyCode(c.QtKey), c.Code) << "Qt key 0x" << std::hex << c.QtKey;
    }
}

}  // namespace
}  // namespace zelvik
