/*
 * Pushes an entering player upwards: the trigger stores the body and raises isJumping, and the
 * next Update applies the force and lowers the flag.
 */
#include "game/controllers/jumper.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(jumper)

void jumper::describe(TypeBuilder<jumper>& t) {
    t.field(LR_FIELD(isJumping))
        .means("A launch is waiting for the next frame")
        .field(LR_FIELD(rb))
        .means("The body launched, taken from the player that entered")
        .field(LR_FIELD(force))
        .means("Extra upward force on top of the unit push");
}

void jumper::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    rb = other.gameObject().getComponent<Rigidbody>();
    isJumping = true;
}

void jumper::Update() {
    if (!isJumping) return;
    // The unit vector adds 1 to force, so a force of 4 pushes with 5, and the default of 0 still
    // pushes with 1.
    if (rb) rb->AddForce(Vector3::up() + Vector3{0, force, 0}, ForceMode::Force);
    isJumping = false;
}

} // namespace lr::game
