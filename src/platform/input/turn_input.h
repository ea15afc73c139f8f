#pragma once
// Keys and gamepad buttons as input codes, the numbers a turn binding stores. A keyboard key is
// its SDL keycode (the window's own numbering, stable from release to release), a gamepad button
// kGamepadCode plus its SDL game controller button number. The game's own keys have their codes
// here too, so an input script's keys count as the window's would.
#include <functional>
#include <optional>
#include <string>

#include "platform/input/input.h"

namespace lr {

inline constexpr int kGamepadCode = 0x20000000;
// The gamepad buttons the game gives a meaning to (SDL's numbering).
enum class GamepadButton {
    A = 0,
    B = 1,
    Back = 4,
    Start = 6,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14
};

int inputCode(Key key);
inline int gamepadCode(GamepadButton b) { return kGamepadCode + static_cast<int>(b); }
// The game's key with this code, if it is one of them.
std::optional<Key> keyOfCode(int code);

// A code as the player reads it ("Space", "J", "Gamepad A"). The window names keyboard keys as
// SDL does; without a window the game's own keys have their names and any other key its number.
std::string inputCodeName(int code);
void setKeyCodeNamer(std::function<std::string(int)> namer);

// The codes of every key and button that went down, the game's keys among them.
void addKeyCodes(InputFrame& frame);
// Sets `turn` when a bound code went down (0 binds nothing).
void applyTurnBinding(InputFrame& frame, int first, int second);

} // namespace lr
