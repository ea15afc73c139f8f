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

enum class Key { Space, R, A, Alpha1, Alpha2, Escape };
inline constexpr int kKeyCount = 6;

// Names as input scripts and docs spell them: Space, R, A, 1, 2, Escape.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key k);

// A button press or a scripted call: <Component>.<operation> on the object at `path`.
struct OperationCall {
    std::string path;
    std::string operation;  // "Component.operation"
    std::vector<std::string> args;
    std::string source;     // where it came from, for messages ("input.txt:12")
};

// One frame of input as a source (window events or an input script) delivers it.
struct InputFrame {
    std::array<bool, kKeyCount> keysDown{};
    bool pointerDown = false;
    Vector3 pointerPosition{};  // pixels, origin top left
    std::optional<bool> focus;       // focus gained (true) or lost (false) this frame
    std::optional<bool> background;  // went to the background (true) or came back (false)
    std::optional<bool> reachable;   // internet reachability changed
    std::vector<OperationCall> calls;  // run after the focus events, before the start steps
    bool quit = false;
};

class Input {
public:
    static bool GetKeyDown(Key k) { return frame_.keysDown[static_cast<int>(k)]; }
    // Button 0 is the primary pointer; touches count as it.
    static bool GetMouseButtonDown(int button) { return button == 0 && frame_.pointerDown; }
    static bool pointerDown() { return frame_.pointerDown; }
    static Vector3 mousePosition() { return frame_.pointerPosition; }
    // Touches that began this frame (the primary pointer counts as one).
    static int touchCount() { return frame_.pointerDown ? 1 : 0; }

    static void setFrame(const InputFrame& f) { frame_ = f; }
    static const InputFrame& frame() { return frame_; }
    static void reset() { frame_ = {}; }

private:
    static inline InputFrame frame_{};
};

}  // namespace lr
