/*
 * Eases a follow camera frame by frame. Update reads the placement and rate fields afresh each
 * time, and ChangeVar only overwrites those fields, so a change shows as a glide from wherever the
 * camera is at that moment. Target is not among ChangeVar's arguments and is set separately.
 */
#include "game/level/new_camera_controller.h"

#include "platform/core/time.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(NewCameraController)

void NewCameraController::describe(TypeBuilder<NewCameraController>& t) {
    t.field(LR_FIELD(Target))
        .means("The object followed; the camera does nothing while it is absent")
        .field(LR_FIELD(Distance))
        .means("Offset of the camera from the target, in world axes; also fixes the viewing direction")
        .field(LR_FIELD(pivotOffset))
        .means("Extra world offset added to the camera's position only")
        .field(LR_FIELD(Smoothing))
        .means("Position easing rate per second")
        .field(LR_FIELD(RotationSmoothing))
        .means("Rotation easing rate per second")
        .op("ChangeVar", &NewCameraController::ChangeVar);
}

void NewCameraController::Update() {
    if (!Target) return;
    Transform& self = transform();
    const float dt = Time::deltaTime();
    Vector3 desired = Target->position() + Distance + pivotOffset;
    // Each frame closes a share of the remaining gap: Smoothing 1 at 0.02 s a frame covers 2 % of
    // it, so the camera slows down as it gets near.
    self.setPosition(lerp(self.position(), desired, Smoothing * dt));
    // The view looks back along the offset only; the pivot shifts the camera, not its aim.
    Quaternion aim = Quaternion::lookRotation(-Distance, Vector3::up());
    self.setRotation(lerp(self.rotation(), aim, RotationSmoothing * dt));
}

void NewCameraController::ChangeVar(Vector3 TargetDist, float TargetSmooth, float TargetRotSmooth,
                                    Vector3 targetPiv) {
    Distance = TargetDist;
    Smoothing = TargetSmooth;
    RotationSmoothing = TargetRotSmooth;
    pivotOffset = targetPiv;
}

} // namespace lr::game
