/*
 * Moves the camera towards the followed head plus an offset, but only while the process-wide `use`
 * is up. The line's finish zone raises it in ClassicLine, and Start lowers it, so the flag has to
 * be raised after this component has started.
 */
#include "game/classic/finish_camera.h"

#include "game/classic/camera_movement.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(finish)

void finish::describe(TypeBuilder<finish>& t) {
    t.field(LR_FIELD(SmoothFactor))
        .means("Easing fraction used in the current frame, taken every frame from "
               "camSmoothFactor")
        .field(LR_FIELD(Player))
        .means("The followed object (the line's head)")
        .field(LR_FIELD(_cameraOffset))
        .means("The offset in use during the frame (copied from x, y, z)")
        .field(LR_FIELD(LookAtPlayer))
        .means("Turn the camera towards Player every frame")
        .staticValue("use", &finish::use)
        .means("The finish camera follows only while this is on; a classic level's start sets it back");
}

void finish::Start() {
    use = false; // waits for this level's finish zone, whatever an earlier level left
}

void finish::Update() {
    if (!use || !Player) return;
    Vector3 head = Player->transform().position();
    easeCamera(transform(), head + _cameraOffset, SmoothFactor);
    // Done after the move so that the rotation fits the new position. The camera aims at the head
    // itself, without the offset.
    if (LookAtPlayer) transform().lookAt(head);
}

} // namespace lr::game
