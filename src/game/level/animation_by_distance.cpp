/*
 * Hides an object at start and eases it to its authored scale once the line has come near. Each
 * Update first handles a crown restart, then tests the distance, then grows the object. The first
 * set-off stores the session's crown count, which decides whether a later restart resets the
 * object.
 */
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
    t.field(LR_FIELD(distFromPlayer))
        .means("Trigger distance to the line")
        .field(LR_FIELD(speed))
        .means("Growth rate per second")
        .field(LR_FIELD(mov))
        .means("The line")
        .field(LR_FIELD(core))
        .means("The level session")
        .field(LR_FIELD(CheckpointSort))
        .means("The session's CheckpointGot when the object was first set off")
        .field(LR_FIELD(scale))
        .means("The object is hidden and grown by scale (without it, the object only records being set off)")
        .field(LR_FIELD(withZScale))
        .means("Add the object's authored z scale to the trigger distance")
        .field(LR_FIELD(starterScale))
        .means("The object's authored local scale")
        .field(LR_FIELD(animate))
        .means("The object has been set off and is growing")
        .field(LR_FIELD(hasBeenResetted))
        .means("The object has been reset during the current crown restart")
        .field(LR_FIELD(hasAnimate))
        .means("CheckpointSort has been recorded")
        .op("ResetObject", &AnimationByDistance::ResetObject);
}

void AnimationByDistance::Start() {
    core = scene().findObjectOfType<GameEditor>();
    // The authored scale must be read before the next line zeroes it, as it is what the object
    // grows back to.
    starterScale = transform().localScale();
    if (scale) transform().setLocalScale(Vector3::zero());
    mov = scene().findObjectOfType<MainLine>();
}

void AnimationByDistance::Update() {
    if (resetsAtRestart(core.get(), CheckpointSort)) ResetObject();
    // Rearmed once no restart is running, so the next restart can reset the object again.
    if (!restartInProgress(core.get())) hasBeenResetted = false;

    // With the z scale added, a distance of 3 and an authored z of 4 trigger at 7.
    float trigger = distFromPlayer + (withZScale ? starterScale.z : 0);
    if (lineWithin(mov.get(), transform().position(), trigger)) {
        animate = true;
        if (!hasAnimate) {
            hasAnimate = true;
            CheckpointSort = crownsReached(core.get());
        }
    }
    // Covers a share of the remaining gap per frame: speed 5 and a frame of 0.02 s close 10% of
    // it, so growth slows towards the end.
    if (animate && scale)
        transform().setLocalScale(lerp(transform().localScale(), starterScale, speed * Time::deltaTime()));
}

void AnimationByDistance::ResetObject() {
    // The restart condition can hold for many frames while the cover clears; only the first of
    // them resets.
    if (hasBeenResetted) return;
    if (scale) transform().setLocalScale(Vector3::zero());
    hasBeenResetted = true;
}

} // namespace lr::game
