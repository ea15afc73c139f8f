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

void InputFrame::add(const InputFrame& live) {
    for (std::size_t k = 0; k < keysDown.size(); ++k)
        keysDown[k] = keysDown[k] || live.keysDown[k];
    pointerDown = pointerDown || live.pointerDown;
    pointerUp = pointerUp || live.pointerUp;
    pointerPosition = live.pointerPosition;
    if (live.focus) focus = live.focus;
    if (live.background) background = live.background;
    if (live.reachable) reachable = live.reachable;
    calls.insert(calls.end(), live.calls.begin(), live.calls.end());
    quit = quit || live.quit;
}

} // namespace lr
