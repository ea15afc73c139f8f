/*
 * Arms the button under a pointer press and presses it if the release finds the same one; going
 * down is handled first, so a tap within one frame counts.
 */
#include "platform/ui/button_clicks.h"

#include "platform/ui/ui_layout.h"

namespace lr {

bool ButtonClicks::feed(const Scene* scene, const InputFrame& in, int width, int height) {
    if (!scene) {
        armed_ = nullptr;
        return false;
    }
    const Vector3 at = in.pointerPosition;
    if (in.pointerDown) armed_ = buttonAt(*scene, width, height, at.x, at.y);
    const bool onButton = in.pointerDown && armed_.get() != nullptr;
    if (!in.pointerUp) return onButton;
    Button* released = buttonAt(*scene, width, height, at.x, at.y);
    Button* armed = armed_.get();
    // Disarmed on every release, so one press cannot click twice.
    armed_ = nullptr;
    if (armed && armed == released) armed->Press();
    return onButton;
}

} // namespace lr
