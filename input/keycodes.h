#pragma once

class QKeyEvent;

// The commands are defined on the classic virtual-key codes (Enter 13, Escape 27, ...).
namespace vk {

inline constexpr int kNone = 0;
inline constexpr int kPause = 19;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kBackspace = 8;
inline constexpr int kDelete = 46;
inline constexpr int kB = 66;
inline constexpr int kC = 67;
inline constexpr int kR = 82;
inline constexpr int kS = 83;
inline constexpr int kT = 84;
inline constexpr int kV = 86;
inline constexpr int kF1 = 112;

// The virtual-key code of a key press, or kNone for a key that has none we care about.
// Modifiers are not part of the code: Shift+C and c are both 67.
int fromEvent(const QKeyEvent& event);
int fromQtKey(int qtKey);

} // namespace vk
