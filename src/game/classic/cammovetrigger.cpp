#include "game/classic/cammovetrigger.h"

#include "game/classic/camera_movement.h"
#include "game/vocabulary/keys.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(cammovetrigger)

void cammovetrigger::describe(TypeBuilder<cammovetrigger>& t) {
    t.field("x", &cammovetrigger::x)
        .field("y", &cammovetrigger::y)
        .field("z", &cammovetrigger::z)
        .field("camed", &cammovetrigger::camed)
        .field("LootAtPLayer", &cammovetrigger::LootAtPLayer)
        .field("time", &cammovetrigger::time)
        .field("cam", &cammovetrigger::cam);
}

void cammovetrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    camed = true;
    Log::info("MOVED!");
}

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

Routine cammovetrigger::WaitAndPrint() {
    CameraMovement::camSmoothFactor = cam;
    co_await WaitForSeconds{time};
    CameraMovement::camSmoothFactor = kAfterWindow;
}

}  // namespace lr::game
