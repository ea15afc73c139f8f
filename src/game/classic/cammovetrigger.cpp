/*
 * Turns the player's entry into a zone into new values in CameraMovement's process-wide settings.
 * The trigger handler only raises `camed`; the next Update installs the offset and look-at choice,
 * starts the easing window and lowers the flag, so several entries before one Update count as a
 * single pass.
 */
#include "game/classic/cammovetrigger.h"

#include "game/classic/camera_movement.h"
#include "game/vocabulary/keys.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(cammovetrigger)

void cammovetrigger::describe(TypeBuilder<cammovetrigger>& t) {
    t.field(LR_FIELD(x))
        .means("Follow offset x the zone gives the camera")
        .field(LR_FIELD(y))
        .means("Follow offset y the zone gives the camera")
        .field(LR_FIELD(z))
        .means("Follow offset z the zone gives the camera")
        .field(LR_FIELD(camed))
        .means("A pass is pending, to be applied in the next frame")
        .field(LR_FIELD(LootAtPLayer))
        .means("The look-at choice this zone installs")
        .field(LR_FIELD(time))
        .means("Length of the easing window in seconds")
        .field(LR_FIELD(cam))
        .means("Easing fraction during the window");
}

void cammovetrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    camed = true;
    Log::info("MOVED!");
}

// The tag tested is this object's own, and the contact is only logged; the camera settings stay as
// they are.
void cammovetrigger::OnCollisionEnter(Collision&) {
    if (compareTag(tags::cammove)) Log::info("MOVED!");
}

void cammovetrigger::Update() {
    if (!camed) return;
    CameraMovement::x = x;
    CameraMovement::y = y;
    CameraMovement::z = z;
    CameraMovement::LookAtPlayer = LootAtPLayer;
    StartCoroutine(WaitAndPrint());
    camed = false;
}

// With the defaults the fraction is 0.3 for half a second and then 0.1. The closing value is the
// constant, not the fraction that was in force before the zone.
Routine cammovetrigger::WaitAndPrint() {
    CameraMovement::camSmoothFactor = cam;
    co_await WaitForSeconds{time};
    CameraMovement::camSmoothFactor = kAfterWindow;
}

} // namespace lr::game
