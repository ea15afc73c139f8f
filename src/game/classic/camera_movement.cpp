#include "game/classic/camera_movement.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CameraMovement)

void CameraMovement::describe(TypeBuilder<CameraMovement>& t) {
    t.field("Player", &CameraMovement::Player)
        .field("SmoothFactor", &CameraMovement::SmoothFactor)
        .field("cammove", &CameraMovement::cammove)
        .field("debug_x", &CameraMovement::debug_x)
        .field("debug_y", &CameraMovement::debug_y)
        .field("debug_z", &CameraMovement::debug_z)
        .staticValue("camSmoothFactor", &CameraMovement::camSmoothFactor)
        .staticValue("LookAtPlayer", &CameraMovement::LookAtPlayer)
        .staticValue("_cameraOffset", &CameraMovement::_cameraOffset)
        .staticValue("x", &CameraMovement::x)
        .staticValue("y", &CameraMovement::y)
        .staticValue("z", &CameraMovement::z)
        .staticValue("use", &CameraMovement::use);
}

void easeCamera(Transform& camera, Vector3 target, float f) { camera.setPosition(slerp(camera.position(), target, f)); }

void CameraMovement::Start() {
    transform().setPosition(cammove);
    LookAtPlayer = true;
    x = debug_x;
    y = debug_y;
    z = debug_z;
}

void CameraMovement::Update() {
    SmoothFactor = camSmoothFactor;
    if (!use) return;
    _cameraOffset = {x, y, z};
    if (!Player) return;
    Vector3 target = Player->transform().position() + _cameraOffset;
    easeCamera(transform(), target, SmoothFactor);
    if (LookAtPlayer) transform().lookAt(Player->transform().position());
}

}  // namespace lr::game
