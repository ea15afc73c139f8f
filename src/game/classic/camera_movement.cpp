/*
 * Moves a camera after a followed object by easing it each frame towards the object's position
 * plus an offset. Start puts the camera in place and loads the level's own offset into the static
 * x, y and z; Update then reads those statics each frame. Being static, they are shared by all
 * instances and outlast a level, so other code can steer the camera through them and Start has to
 * set them again.
 */
#include "game/classic/camera_movement.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CameraMovement)

void CameraMovement::describe(TypeBuilder<CameraMovement>& t) {
    // Each means() describes the entry registered just before it, so the two must stay together
    // when entries are added or moved. staticValue registers the shared statics, field the values
    // held by each instance.
    t.field(LR_FIELD(Player))
        .means("The followed object (the line's head)")
        .field(LR_FIELD(SmoothFactor))
        .means("Easing fraction used in the current frame, taken every frame from "
               "camSmoothFactor")
        .field(LR_FIELD(cammove))
        .means("The camera's start position")
        .field(LR_FIELD(debug_x))
        .means("The level's starting follow offset, x")
        .field(LR_FIELD(debug_y))
        .means("The level's starting follow offset, y")
        .field(LR_FIELD(debug_z))
        .means("The level's starting follow offset, z")
        .staticValue("camSmoothFactor", &CameraMovement::camSmoothFactor)
        .means("Easing fraction per frame")
        .staticValue("LookAtPlayer", &CameraMovement::LookAtPlayer)
        .means("Turn the camera towards Player every frame")
        .staticValue("_cameraOffset", &CameraMovement::_cameraOffset)
        .means("The offset in use during the frame (copied from x, y, z)")
        .staticValue("x", &CameraMovement::x)
        .means("Follow offset x: the camera aims for the line's head plus (x, y, z)")
        .staticValue("y", &CameraMovement::y)
        .means("Follow offset y")
        .staticValue("z", &CameraMovement::z)
        .means("Follow offset z")
        .staticValue("use", &CameraMovement::use)
        .means("The camera follows only while this is on; a classic level's start sets it back");
}

// Covers the fraction f of the way on each call: 0 leaves the camera where it is and 1 puts it on
// the target. The step is not scaled by elapsed time, so how fast the camera closes in depends on
// the frame rate.
void easeCamera(Transform& camera, Vector3 target, float f) {
    camera.setPosition(slerp(camera.position(), target, f));
}

void CameraMovement::Start() {
    transform().setPosition(cammove);
    LookAtPlayer = true;
    // An earlier classic level's finish handed the camera to its finish rig; this level's
    // camera follows again until its own finish.
    use = true;
    // Copies the level's offset over whatever an earlier level left in the statics.
    // camSmoothFactor is not reset here and carries over.
    x = debug_x;
    y = debug_y;
    z = debug_z;
}

void CameraMovement::Update() {
    // Copied before the test of `use`, so SmoothFactor keeps up with the static even while the
    // camera does not follow.
    SmoothFactor = camSmoothFactor;
    if (!use) return;
    _cameraOffset = {x, y, z};
    // Without a followed object there is no target, and the camera stays where it is.
    if (!Player) return;
    // With the player at (10, 0, 5) and an offset of (-3, 8, -3) the camera aims for (7, 8, 2).
    Vector3 target = Player->transform().position() + _cameraOffset;
    easeCamera(transform(), target, SmoothFactor);
    // Turned after the move, so the view is aimed from this frame's position. It looks at the
    // player itself, not at the offset target.
    if (LookAtPlayer) transform().lookAt(Player->transform().position());
}

} // namespace lr::game
