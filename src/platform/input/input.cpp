/*
 * Maps keys to names and back, and merges input frames. The names sit in one array indexed by the
 * key's number, so both lookups rely on the key table listing its names in that order.
 */
#include "platform/input/input.h"

namespace lr {
namespace {
#define LR_KEY_NAME(key, name, ...) name,
constexpr std::array<std::string_view, kKeyCount> kNames{LR_KEY_TABLE(LR_KEY_NAME)};
#undef LR_KEY_NAME
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) { return kNames[static_cast<std::size_t>(k)]; }

std::string keyNames(std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        (out += i ? separator : "") += kNames[i];
    return out;
}

// Releases, pointer movement and codesDown do not count as a press here.
bool InputFrame::pressed() const {
    if (pointerDown || turn) return true;
    for (bool down : keysDown)
        if (down) return true;
    return false;
}

// Presses and releases are joined with or, so one seen in either frame is kept. Lists are appended
// after what is already there, and state such as focus or battery is replaced only when live
// carries it.
void InputFrame::add(const InputFrame& live) {
    // The earlier of the two press times wins.
    if (live.pressTime && (!pressTime || *live.pressTime < *pressTime)) pressTime = live.pressTime;
    for (std::size_t k = 0; k < keysDown.size(); ++k)
        keysDown[k] = keysDown[k] || live.keysDown[k];
    pointerDown = pointerDown || live.pointerDown;
    turn = turn || live.turn;
    codesDown.insert(codesDown.end(), live.codesDown.begin(), live.codesDown.end());
    pointerUp = pointerUp || live.pointerUp;
    // Taken from live without a test, even when its pointer was not pressed.
    pointerPosition = live.pointerPosition;
    if (live.focus) focus = live.focus;
    if (live.background) background = live.background;
    if (live.reachable) reachable = live.reachable;
    if (live.battery) battery = live.battery;
    if (live.model) model = live.model;
    calls.insert(calls.end(), live.calls.begin(), live.calls.end());
    quit = quit || live.quit;
}

} // namespace lr
