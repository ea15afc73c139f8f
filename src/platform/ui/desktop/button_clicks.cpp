/*
 * Remembers the button under a pointer press and presses it when the release hits the same one,
 * while a missing scene or any release forgets it.
 */
#include "platform/ui/desktop/button_clicks.h"

#include "platform/app/desktop/window.h"
#include "platform/ui/desktop/ui_layout.h"

namespace lr {

void ButtonClicks::feed(const Scene* scene, const WindowInput& in) {
    if (!scene) {
        armed_ = nullptr;
        return;
    }
    if (in.pointerDown) armed_ = buttonAt(*scene, in.width, in.height, in.pointerX, in.pointerY);
    if (!in.pointerUp) return;
    Button* released = buttonAt(*scene, in.width, in.height, in.pointerX, in.pointerY);
    Button* armed = armed_.get();
    armed_ = nullptr;
    if (armed && armed == released) armed->Press();
}

}  // namespace lr
