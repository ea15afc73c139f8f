#include "game/classic/finish_camera.h"

#include "game/classic/camera_movement.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(finish)

void finish::describe(TypeBuilder<finish>& t) {
    t.field("SmoothFactor", &finish::SmoothFactor)
        .field("Player", &finish::Player)
        .field("_cameraOffset", &finish::_cameraOffset)
        .field("LookAtPlayer", &finish::LookAtPlayer)
        .staticValue("use", &finish::use);
}

void finish::Update() {
    if (!use || !Player) return;
    Vector3 head = Player->transform().position();
    easeCamera(transform(), head + _cameraOffset, SmoothFactor);
    if (LookAtPlayer) transform().lookAt(head);
}

}  // namespace lr::game
