// The game identifies keys by their Windows virtual-key codes; this maps
// Qt's key codes onto them.
#pragma once

namespace zelvik {

inline constexpr int VkBack = 8;
inline constexpr int VkTab = 9;
inline constexpr int VkReturn = 13;
inline constexpr int VkEscape = 27;
inline constexpr int VkSpace = 32;
inline constexpr int VkEnd = 35;
inline constexpr int VkHome = 36;
inline constexpr int VkLeft = 37;
inline constexpr int VkUp = 38;
inline constexpr int VkRight = 39;
inline constexpr int VkDown = 40;
inline constexpr int VkInsert = 45;
inline constexpr int VkDelete = 46;
inline constexpr int VkF1 = 112;
inline constexpr int VkF2 = 113;
inline constexpr int VkF3 = 114;

// The virtual-key code of a Qt::Key value (as QKeyEvent::key() gives it),
// or 0 for a key the game has no code for.
int VirtualKeyCode(int qtKey);

}  // namespace zelvik
