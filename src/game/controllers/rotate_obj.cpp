/*
 * Turns one transform part of the way towards another's rotation each frame.
 */
#include "game/controllers/rotate_obj.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(rotateobj)

void rotateobj::describe(TypeBuilder<rotateobj>& t) {
    t.field(LR_FIELD(targetObject))
        .means("Object that is turned")
        .field(LR_FIELD(targetRotation))
        .means("Object whose rotation is the goal")
        .field(LR_FIELD(speed))
        .means("Easing factor per frame; 1 or more takes the goal rotation at once");
}

void rotateobj::Update() {
    // Both references must be set; otherwise the frame is skipped.
    if (!targetObject || !targetRotation) return;
    // The factor is not scaled by frame time, so below 1 the easing runs faster at higher frame
    // rates.
    targetObject->setRotation(lerp(targetObject->rotation(), targetRotation->rotation(), speed));
}

} // namespace lr::game
