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
    t.field("Object", &RegularAnimation::Object)
        .field("PositionX", &RegularAnimation::PositionX)
        .field("AnimatePosX", &RegularAnimation::AnimatePosX)
        .field("PositionY", &RegularAnimation::PositionY)
        .field("AnimatePosY", &RegularAnimation::AnimatePosY)
        .field("PositionZ", &RegularAnimation::PositionZ)
        .field("AnimatePosZ", &RegularAnimation::AnimatePosZ)
        .field("RotationX", &RegularAnimation::RotationX)
        .field("AnimateRotX", &RegularAnimation::AnimateRotX)
        .field("RotationY", &RegularAnimation::RotationY)
        .field("AnimateRotY", &RegularAnimation::AnimateRotY)
        .field("RotationZ", &RegularAnimation::RotationZ)
        .field("AnimateRotZ", &RegularAnimation::AnimateRotZ)
        .field("TargetScaleObject", &RegularAnimation::TargetScaleObject)
        .field("AnimateScale", &RegularAnimation::AnimateScale)
        .field("speed", &RegularAnimation::speed)
        .field("endTime", &RegularAnimation::endTime)
        .field("CheckpointSort", &RegularAnimation::CheckpointSort)
        .field("core", &RegularAnimation::core)
        .field("isMoving", &RegularAnimation::isMoving)
        .field("TargetPos", &RegularAnimation::TargetPos)
        .field("TargetRot", &RegularAnimation::TargetRot)
        .field("TargetScale", &RegularAnimation::TargetScale)
        .field("StarterPosition", &RegularAnimation::StarterPosition)
        .field("StarterRotation", &RegularAnimation::StarterRotation)
        .field("StarterScale", &RegularAnimation::StarterScale)
        .op("CreateVariables", &RegularAnimation::CreateVariables)
        .op("StopAnimate", &RegularAnimation::StopAnimate)
        .op("ResetObject", &RegularAnimation::ResetObject);
}

void RegularAnimation::Start() {
    core = scene().findObjectOfType<GameEditor>();
    CreateVariables();
    if (!Object) return;
    Transform& placed = Object->transform();
    StarterScale = placed.localScale();
    StarterPosition = placed.position();
    StarterRotation = placed.rotation();
}

void RegularAnimation::CreateVariables() {
    if (!Object) return;
    Transform& placed = Object->transform();
    Vector3 p = placed.position();
    Quaternion q = placed.rotation();
    TargetPos = {AnimatePosX ? PositionX : p.x, AnimatePosY ? PositionY : p.y, AnimatePosZ ? PositionZ : p.z};
    // The three values are quaternion components, not angles; the fourth is always 0.
    TargetRot = {AnimateRotX ? RotationX : q.x, AnimateRotY ? RotationY : q.y, AnimateRotZ ? RotationZ : q.z, 0};
    TargetScale = AnimateScale && TargetScaleObject ? TargetScaleObject->transform().localScale() : placed.localScale();
}

void RegularAnimation::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    isMoving = true;
    CheckpointSort = core ? core->CheckpointGot : 0;
    Invoke(steps::StopAnimate, endTime);
}

void RegularAnimation::Update() {
    if (restartPutsBack()) ResetObject();
    if (isMoving) animate();
}

// While a crown restart holds the screen covered, animations set off after the resumed crown
// (none was reached since) go back to their start.
bool RegularAnimation::restartPutsBack() const {
    return core && core->Reset && core->fadeInFinished && CheckpointSort == core->CheckpointGot;
}

void RegularAnimation::animate() {
    if (!Object) return;
    Transform& placed = Object->transform();
    float t = speed * Time::deltaTime();
    placed.setPosition(lerp(placed.position(), TargetPos, t));
    placed.setRotation(lerp(placed.rotation(), TargetRot, t));
    placed.setLocalScale(lerp(placed.localScale(), TargetScale, t));
}

void RegularAnimation::StopAnimate() { isMoving = false; }

void RegularAnimation::ResetObject() {
    isMoving = false;
    CancelInvoke(steps::StopAnimate);
    if (!Object) return;
    Transform& placed = Object->transform();
    placed.setPosition(StarterPosition);
    placed.setRotation(StarterRotation);
    placed.setLocalScale(StarterScale);
}

}  // namespace lr::game
