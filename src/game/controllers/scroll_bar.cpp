/*
 * Shifts one object along y every frame and leaves x and z as they are.
 */
#include "game/controllers/scroll_bar.h"

#include "platform/core/time.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(scrollbar)

void scrollbar::describe(TypeBuilder<scrollbar>& t) {
    t.field(LR_FIELD(scroll))
        .means("Object moved upwards")
        .field(LR_FIELD(speed))
        .means("Upward speed in units a second; negative scrolls down");
}

void scrollbar::Update() {
    if (!scroll) return;
    Transform& t = scroll->transform();
    // Scaling by frame time keeps the pace steady: at speed 1, a 0.02 s frame adds 0.02 units.
    t.setPosition(t.position() + Vector3{0, speed * Time::deltaTime(), 0});
}

} // namespace lr::game
