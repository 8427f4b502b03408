/*
 * Translates a key in up to three steps: letters and digits pass through unchanged, function keys
 * shift by a fixed distance, and the rest go one by one through a switch.
 */
#include "KeyCodes.h"

#include <Qt>

namespace zelvik {

int VirtualKeyCode(int qtKey)
{
    // Qt numbers letters and digits by their upper-case ASCII code, as
    // Windows does.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // Both numberings run consecutively, so the distance from F1 carries over: F5 is 4 past F1
        // and gives 112 + 4 = 116.
        return VkF1 + (qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VkTab;  // Shift+Tab is still the Tab key
    case Qt::Key_Return:
    // Qt gives the keypad's Enter a code of its own; Windows has one code for both.
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Space:
        return VkSpace;
    case Qt::Key_End:
        return VkEnd;
    case Qt::Key_Home:
        return VkHome;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Insert:
        return VkInsert;
    case Qt::Key_Delete:
        return VkDelete;
    default:
        return 0;
    }
}

}  // namespace zelvik
