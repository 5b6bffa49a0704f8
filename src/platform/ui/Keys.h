#pragma once

namespace orv::platform::ui {

// Key codes for desktop shortcuts: printable keys are their lower-case ASCII code.
namespace Keys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 0x10001;
inline constexpr int Right = 0x10002;
inline constexpr int Up = 0x10003;
inline constexpr int Down = 0x10004;
inline constexpr int F1 = 0x10011;  // F1..F12 follow in order
}  // namespace Keys

}  // namespace orv::platform::ui
