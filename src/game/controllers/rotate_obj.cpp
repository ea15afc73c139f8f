#include "game/controllers/rotate_obj.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(rotateobj)

void rotateobj::describe(TypeBuilder<rotateobj>& t) {
    t.field("targetObject", &rotateobj::targetObject)
        .field("targetRotation", &rotateobj::targetRotation)
        .field("speed", &rotateobj::speed);
}

void rotateobj::Update() {
    if (!targetObject || !targetRotation) return;
    targetObject->setRotation(lerp(targetObject->rotation(), targetRotation->rotation(), speed));
}

}  // namespace lr::game
