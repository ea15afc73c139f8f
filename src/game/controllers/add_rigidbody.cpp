#include "game/controllers/add_rigidbody.h"

#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(addrigibody)

void addrigibody::describe(TypeBuilder<addrigibody>& t) {
    t.field(LR_FIELD(TargetObject))
        .means("Object that gets a rigid body, and so falls, when the player enters");
}

void addrigibody::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player) || !TargetObject) return;
    // An object that already has a body is already falling: a second entry leaves it be.
    if (TargetObject->getComponent<Rigidbody>()) return;
    auto& body = TargetObject->addComponent<Rigidbody>();
    // The push is the length of the whole frame: inside the physics step that reports the
    // entry, Time::deltaTime() would give the fixed step instead.
    const float frame = Time::unscaledDeltaTime() * Time::timeScale();
    body.AddForce({0, -frame, 0}, ForceMode::Force);
}

} // namespace lr::game
