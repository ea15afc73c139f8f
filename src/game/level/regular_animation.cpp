/*
 * Eases one object towards a target placement while isMoving is set. Start works out the target
 * and records the starting placement; OnTriggerEnter sets the flag, notes the session's
 * CheckpointGot and schedules StopAnimate; Update then moves the object each frame. ResetObject
 * returns it to the recorded start, and Update calls that by itself during a crown restart. Entry
 * does not work the target out again, so later changes to the target settings count only after
 * another CreateVariables call.
 */
#include "game/level/regular_animation.h"

#include "game/level/game_editor.h"
#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(RegularAnimation)

void RegularAnimation::describe(TypeBuilder<RegularAnimation>& t) {
    t.field(LR_FIELD(Object))
        .means("The object animated")
        .field(LR_FIELD(PositionX))
        .means("Target world x")
        .field(LR_FIELD(AnimatePosX))
        .means("Animate the x position")
        .field(LR_FIELD(PositionY))
        .means("Target world y")
        .field(LR_FIELD(AnimatePosY))
        .means("Animate the y position")
        .field(LR_FIELD(PositionZ))
        .means("Target world z")
        .field(LR_FIELD(AnimatePosZ))
        .means("Animate the z position")
        .field(LR_FIELD(RotationX))
        .means("X part of the target rotation quaternion")
        .field(LR_FIELD(AnimateRotX))
        .means("Set the rotation's x part")
        .field(LR_FIELD(RotationY))
        .means("Y part of the target rotation quaternion")
        .field(LR_FIELD(AnimateRotY))
        .means("Set the rotation's y part")
        .field(LR_FIELD(RotationZ))
        .means("Z part of the target rotation quaternion")
        .field(LR_FIELD(AnimateRotZ))
        .means("Set the rotation's z part")
        .field(LR_FIELD(TargetScaleObject))
        .means("Object whose scale is the target scale")
        .field(LR_FIELD(AnimateScale))
        .means("Take the target scale from TargetScaleObject")
        .field(LR_FIELD(speed))
        .means("Approach rate per second (position, rotation and scale)")
        .field(LR_FIELD(endTime))
        .means("Seconds after the trigger at which the animation stops")
        .field(LR_FIELD(CheckpointSort))
        .means("The session's CheckpointGot when the animation was set off")
        .field(LR_FIELD(core))
        .means("The level session")
        .field(LR_FIELD(isMoving))
        .means("The animation is running")
        .field(LR_FIELD(TargetPos))
        .means("Target world position")
        .field(LR_FIELD(TargetRot))
        .means("Target world rotation")
        .field(LR_FIELD(TargetScale))
        .means("Target local scale")
        .field(LR_FIELD(StarterPosition))
        .means("World position of Object at scene start")
        .field(LR_FIELD(StarterRotation))
        .means("World rotation of Object at scene start")
        .field(LR_FIELD(StarterScale))
        .means("Local scale of Object at scene start")
        .op("CreateVariables", &RegularAnimation::CreateVariables)
        .op("StopAnimate", &RegularAnimation::StopAnimate)
        .op("ResetObject", &RegularAnimation::ResetObject);
}

void RegularAnimation::Start() {
    core = scene().findObjectOfType<GameEditor>();
    // CreateVariables only reads the object, so the starting placement stored below is still the
    // untouched one.
    CreateVariables();
    if (!Object) return;
    Transform& placed = Object->transform();
    StarterScale = placed.localScale();
    StarterPosition = placed.position();
    StarterRotation = placed.rotation();
}

// Parts that are not animated take the object's placement at the time of the call: with only
// AnimatePosY set and PositionY 3, an object at (1, 0, 5) gets the target (1, 3, 5). A call in the
// middle of a movement therefore fixes the other axes at their values of that moment.
void RegularAnimation::CreateVariables() {
    if (!Object) return;
    Transform& placed = Object->transform();
    Vector3 p = placed.position();
    Quaternion q = placed.rotation();
    TargetPos = {AnimatePosX ? PositionX : p.x, AnimatePosY ? PositionY : p.y, AnimatePosZ ? PositionZ : p.z};
    // The three values are quaternion components, not angles; the fourth is always 0.
    TargetRot = {AnimateRotX ? RotationX : q.x, AnimateRotY ? RotationY : q.y, AnimateRotZ ? RotationZ : q.z,
                 0};
    // AnimateScale without a linked scale object has no effect: the target is then the object's
    // own scale.
    TargetScale =
        AnimateScale && TargetScaleObject ? TargetScaleObject->transform().localScale() : placed.localScale();
}

void RegularAnimation::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    isMoving = true;
    CheckpointSort = core ? core->CheckpointGot : 0;
    // The stop goes by time, not by arrival: the object stays wherever it has got to after endTime
    // seconds.
    Invoke(steps::StopAnimate, endTime);
}

void RegularAnimation::Update() {
    // The reset comes first because it clears isMoving, so animate cannot ease the object away
    // from its start in the same frame. It repeats on every frame in which the condition holds.
    if (restartPutsBack()) ResetObject();
    if (isMoving) animate();
}

// While a crown restart holds the screen covered, animations set off after the resumed crown
// (none was reached since) go back to their start.
bool RegularAnimation::restartPutsBack() const {
    // An animation set off while CheckpointGot was 1 goes back if the restart finds it still 1,
    // but is left alone if it is 2 by then. Without a session nothing is put back.
    return core && core->Reset && core->fadeInFinished && CheckpointSort == core->CheckpointGot;
}

void RegularAnimation::animate() {
    if (!Object) return;
    Transform& placed = Object->transform();
    // Position, rotation and scale share one step, a part of the gap still left: speed 5 at 0.02 s
    // a frame gives 10 %, so the object starts fast and slows near the target.
    float t = speed * Time::deltaTime();
    placed.setPosition(lerp(placed.position(), TargetPos, t));
    placed.setRotation(lerp(placed.rotation(), TargetRot, t));
    placed.setLocalScale(lerp(placed.localScale(), TargetScale, t));
}

void RegularAnimation::StopAnimate() { isMoving = false; }

void RegularAnimation::ResetObject() {
    isMoving = false;
    // A stop still pending from the earlier entry would otherwise cut short an animation set off
    // again after the restart.
    CancelInvoke(steps::StopAnimate);
    if (!Object) return;
    Transform& placed = Object->transform();
    placed.setPosition(StarterPosition);
    placed.setRotation(StarterRotation);
    placed.setLocalScale(StarterScale);
}

} // namespace lr::game
