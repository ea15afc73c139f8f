#pragma once
// What the player pressed this frame. Keys and the primary pointer (left mouse button or a
// touch) are read as "went down during this frame".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace lr {

// The game's keys, one line each: the key, its name in input scripts and scene files, and the
// SDL keycodes that press it in a window. Only the window expands the keycodes, so the headless
// engine never needs SDL. A new key is a new line at the end (values are stored by position).
#define LR_KEY_TABLE(KEY)                                                                                    \
    KEY(Space, "Space", SDLK_SPACE)                                                                          \
    KEY(R, "R", SDLK_r)                                                                                      \
    KEY(A, "A", SDLK_a)                                                                                      \
    KEY(Alpha1, "1", SDLK_1, SDLK_KP_1)                                                                      \
    KEY(Alpha2, "2", SDLK_2, SDLK_KP_2)                                                                      \
    KEY(Escape, "Escape", SDLK_ESCAPE)                                                                       \
    KEY(Up, "Up", SDLK_UP)                                                                                   \
    KEY(Down, "Down", SDLK_DOWN)                                                                             \
    KEY(Left, "Left", SDLK_LEFT)                                                                             \
    KEY(Right, "Right", SDLK_RIGHT)                                                                          \
    KEY(Enter, "Enter", SDLK_RETURN, SDLK_KP_ENTER)

#define LR_KEY_ENUMERATOR(key, ...) key,
enum class Key { LR_KEY_TABLE(LR_KEY_ENUMERATOR) };
#undef LR_KEY_ENUMERATOR
#define LR_KEY_ONE(...) +1
inline constexpr int kKeyCount = 0 LR_KEY_TABLE(LR_KEY_ONE);
#undef LR_KEY_ONE

std::optional<Key> keyFromName(std::string_view name);
// Every key's name in table order, joined by `separator` (for messages and usage lines).
std::string keyNames(std::string_view separator);
std::string_view keyName(Key k);

// A button press or a scripted call: <Component>.<operation> on the object at `path`.
struct OperationCall {
    std::string path;
    std::string operation; // "Component.operation"
    std::vector<std::string> args;
    std::string source; // where it came from, for messages ("input.txt:12")
};

// One frame of input as a source (window events or an input script) delivers it.
struct InputFrame {
    std::array<bool, kKeyCount> keysDown{};
    bool pointerDown = false;
    bool turn = false;          // a turn input went down: a bound key or button (turn_input.h)
    std::vector<int> codesDown; // every key and button that went down, as input codes (turn_input.h)
    bool pointerUp = false;     // the button or finger came up (after going down, maybe in the same frame)
    Vector3 pointerPosition{};  // pixels, origin top left
    std::optional<bool> focus;  // focus gained (true) or lost (false) this frame
    std::optional<bool> background;   // went to the background (true) or came back (false)
    std::optional<bool> reachable;    // internet reachability changed
    std::optional<float> battery;     // the device now reports this battery level (-1: unknown)
    std::optional<std::string> model; // the device now reports this model (empty: none)
    std::vector<OperationCall> calls; // run after the focus events, before the start steps
    bool quit = false;
    // When the first press of the frame was made, in seconds on the tick timeline (after the
    // calibrated offset); absent for presses a script gives by frame number.
    std::optional<double> pressTime;

    // A key or the pointer went down.
    bool pressed() const;

    bool keyDown(Key k) const { return keysDown[static_cast<std::size_t>(k)]; }
    void press(Key k) { keysDown[static_cast<std::size_t>(k)] = true; }
    // Adds what `live` saw (a window's events) to this frame (a script's): presses and events
    // of both count; the pointer is where the live one is.
    void add(const InputFrame& live);
};

class Input {
  public:
    static bool GetKeyDown(Key k) { return frame_.keyDown(k); }
    // A key that went down this frame and that no control has taken yet: the first to ask takes
    // it, so one press works one control once (the Enter that opens a panel does not also press
    // the panel's first button).
    static bool UseKeyDown(Key k) {
        const auto i = static_cast<std::size_t>(k);
        if (!frame_.keyDown(k) || used_[i]) return false;
        used_[i] = true;
        return true;
    }
    // Button 0 is the primary pointer; touches count as it.
    static bool GetMouseButtonDown(int button) { return button == 0 && frame_.pointerDown; }
    static bool pointerDown() { return frame_.pointerDown; }
    // The player's tap in a level: the primary pointer, or a turn key or button the player bound.
    static bool tapDown() { return frame_.pointerDown || frame_.turn; }
    static Vector3 mousePosition() { return frame_.pointerPosition; }
    // Touches that began this frame (the primary pointer counts as one).
    static int touchCount() { return frame_.pointerDown ? 1 : 0; }
    // When this frame's first press was made (seconds on the tick timeline), if it is known.
    static std::optional<double> pressTime() { return frame_.pressTime; }

    static void setFrame(const InputFrame& f) {
        frame_ = f;
        used_ = {};
    }
    static const InputFrame& frame() { return frame_; }
    static void reset() {
        frame_ = {};
        used_ = {};
    }

  private:
    static inline InputFrame frame_{};
    static inline std::array<bool, kKeyCount> used_{};
};

} // namespace lr
