/*
 * Translates between the game's keys and input codes, names codes for the player and marks frames
 * in which a bound code went down. A single table serves both directions. applyTurnBinding looks
 * only at codesDown, so a frame that has just its key flags set must go through addKeyCodes first.
 */
#include "platform/input/turn_input.h"

#include <algorithm>
#include <array>

namespace lr {
namespace {

// SDL's keycodes of the game's keys, in the key table's order: a key that prints is its
// character; the arrows are their scancodes with bit 30 set.
constexpr int kScancodeKey = 1 << 30;
// Matched to Key by position. A key added to the key table without a code here would silently get
// 0, the value that binds nothing.
constexpr std::array<int, kKeyCount> kCodes{
    ' ', 'r', 'a', '1', '2', 27, kScancodeKey | 82, kScancodeKey | 81, kScancodeKey | 80, kScancodeKey | 79,
    '\r'};

std::function<std::string(int)>& namer() {
    static std::function<std::string(int)> n;
    return n;
}

std::string gamepadName(int button) {
    switch (static_cast<GamepadButton>(button)) {
    case GamepadButton::A:
        return "Gamepad A";
    case GamepadButton::B:
        return "Gamepad B";
    case GamepadButton::Back:
        return "Gamepad Back";
    case GamepadButton::Start:
        return "Gamepad Start";
    case GamepadButton::DpadUp:
        return "Gamepad Up";
    case GamepadButton::DpadDown:
        return "Gamepad Down";
    case GamepadButton::DpadLeft:
        return "Gamepad Left";
    case GamepadButton::DpadRight:
        return "Gamepad Right";
    }
    return "Gamepad " + std::to_string(button);
}

} // namespace

int inputCode(Key key) { return kCodes[static_cast<std::size_t>(key)]; }

std::optional<Key> keyOfCode(int code) {
    for (int k = 0; k < kKeyCount; ++k)
        if (kCodes[static_cast<std::size_t>(k)] == code) return static_cast<Key>(k);
    return std::nullopt;
}

std::string inputCodeName(int code) {
    // Gamepad codes are sorted out before the namer is asked: kGamepadCode + 11 is button 11,
    // "Gamepad Up". The arrows' codes, with bit 30 set, lie above this range.
    if (code >= kGamepadCode && code < kGamepadCode + 64) return gamepadName(code - kGamepadCode);
    if (namer()) return namer()(code);
    if (auto k = keyOfCode(code)) return std::string(keyName(*k));
    return "key " + std::to_string(code);
}

// An empty function brings back the built-in names.
void setKeyCodeNamer(std::function<std::string(int)> n) { namer() = std::move(n); }

void addKeyCodes(InputFrame& frame) {
    for (int k = 0; k < kKeyCount; ++k) {
        const int code = kCodes[static_cast<std::size_t>(k)];
        // A code the source has already listed is not added twice.
        if (frame.keyDown(static_cast<Key>(k)) &&
            std::find(frame.codesDown.begin(), frame.codesDown.end(), code) == frame.codesDown.end())
            frame.codesDown.push_back(code);
    }
}

// Only raises `turn`, so a turn the frame already had stays.
void applyTurnBinding(InputFrame& frame, int first, int second) {
    for (int code : frame.codesDown)
        if (code != 0 && (code == first || code == second)) frame.turn = true;
}

} // namespace lr
