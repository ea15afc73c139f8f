#include "game/level/animation_by_distance.h"

#include "game/level/distance_trigger.h"
#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(AnimationByDistance)

void AnimationByDistance::describe(TypeBuilder<AnimationByDistance>& t) {
    t.field("distFromPlayer", &AnimationByDistance::distFromPlayer)
        .field("speed", &AnimationByDistance::speed)
        .field("mov", &AnimationByDistance::mov)
        .field("core", &AnimationByDistance::core)
        .field("CheckpointSort", &AnimationByDistance::CheckpointSort)
        .field("scale", &AnimationByDistance::scale)
        .field("withZScale", &AnimationByDistance::withZScale)
        .field("starterScale", &AnimationByDistance::starterScale)
        .field("animate", &AnimationByDistance::animate)
        .field("hasBeenResetted", &AnimationByDistance::hasBeenResetted)
        .field("hasAnimate", &AnimationByDistance::hasAnimate)
        .op("ResetObject", &AnimationByDistance::ResetObject);
}

void AnimationByDistance::Start() {
    core = scene().findObjectOfType<GameEditor>();
    starterScale = transform().localScale();
    if (scale) transform().setLocalScale(Vector3::zero());
    mov = scene().findObjectOfType<MainLine>();
}

void AnimationByDistance::Update() {
    if (resetsAtRestart(core.get(), CheckpointSort)) ResetObject();
    if (!restartInProgress(core.get())) hasBeenResetted = false;

    float trigger = distFromPlayer + (withZScale ? starterScale.z : 0);
    if (lineWithin(mov.get(), transform().position(), trigger)) {
        animate = true;
        if (!hasAnimate) {
            hasAnimate = true;
            CheckpointSort = crownsReached(core.get());
        }
    }
    if (animate && scale) transform().setLocalScale(lerp(transform().localScale(), starterScale, speed * Time::deltaTime()));
}

void AnimationByDistance::ResetObject() {
    if (hasBeenResetted) return;
    if (scale) transform().setLocalScale(Vector3::zero());
    hasBeenResetted = true;
}

}  // namespace lr::game
