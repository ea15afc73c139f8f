/*
 * Update turns taps into a count and the count into a heading flag, which FixedUpdate reads to
 * move and face the object. LateUpdate then brings the camera after the marker. The trigger
 * callbacks work through the same count and the trail flag, so they steer the run without touching
 * the heading themselves.
 */
#include "game/controllers/touch_runner.h"

#include "game/vocabulary/keys.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(playercon)

void playercon::describe(TypeBuilder<playercon>& t) {
    t.field(LR_FIELD(speed))
        .means("Distance moved per physics step")
        .field(LR_FIELD(direction))
        .means("Heading, set from the tap count")
        .field(LR_FIELD(start))
        .means("True once the first tap has started the run")
        .field(LR_FIELD(click))
        .means("Tap counter: 1 and 2 select the heading, 3 wraps to 1, 4 (and above) freezes the heading")
        .field(LR_FIELD(playerpos))
        .means("Marker point: where trail pieces are cloned and what the camera follows")
        .field(LR_FIELD(trail))
        .means("Trail piece cloned every frame")
        .field(LR_FIELD(cam))
        .means("The camera")
        .field(LR_FIELD(target))
        .means("What the camera follows and looks at; set to playerpos at start")
        .field(LR_FIELD(smooth))
        .means("Camera interpolation factor per frame")
        .field(LR_FIELD(offset))
        .means("Camera position relative to target")
        .field(LR_FIELD(trailfall))
        .means("While true, no trail pieces are cloned")
        .field(LR_FIELD(song))
        .means("The song object, activated on each tap");
}

namespace {
constexpr int kFrozen = 4; // a count of 4 or more leaves the heading where it is
constexpr float kTrueYaw = 180, kFalseYaw = 360, kUturnYaw = -90;
} // namespace

void playercon::Start() { target = playerpos; }

void playercon::Update() {
    if (Input::tapDown()) {
        start = true;
        click += 1;
        if (song) song->SetActive(true);
    }
    mapClicks();
    // The start flag is not tested here, so pieces are cloned even before the first tap.
    if (!trailfall && trail && playerpos)
        scene().instantiate(*trail, playerpos->position(), playerpos->rotation());
}

// Taps run the count 1, 2, 3 and back to 1. On the wrap only the count changes in this call; the
// heading is still false and becomes true at the next Update.
void playercon::mapClicks() {
    if (click == 3)
        click = 1;
    else if (click == 2)
        direction = false;
    else if (click == 1)
        direction = true;
}

void playercon::FixedUpdate() {
    if (!start) return;
    // The move uses the facing left by the previous step, and the new facing counts from the next
    // one. Once settled, yaw 180 turns the local +x move into -x, while yaw 360 leaves +z as it
    // is.
    if (direction) {
        transform().translate({speed, 0, 0}, Space::Self);
        transform().setEulerAngles({0, kTrueYaw, 0});
    } else {
        transform().translate({0, 0, speed}, Space::Self);
        transform().setEulerAngles({0, kFalseYaw, 0});
    }
}

void playercon::LateUpdate() {
    if (!cam || !target) return;
    const Vector3 goal = target->position();
    // Position is eased but the look direction is exact; with smooth at 0 the camera stays in
    // place and just turns.
    cam->setPosition(lerp(cam->position(), goal + offset, smooth));
    cam->lookAt(goal);
}

void playercon::OnTriggerEnter(Collider&) {
    if (!compareTag(tags::air)) return;
    // Further taps raise the count to 5, 6 and so on, which mapClicks also ignores, until
    // OnTriggerExit resets it.
    click = kFrozen;
    trailfall = true;
}

void playercon::OnTriggerStay(Collider&) {
    transform().setEulerAngles({0, 0, 0});
    if (compareTag(tags::uturn) && Input::tapDown()) transform().setEulerAngles({0, kUturnYaw, 0});
}

void playercon::OnTriggerExit(Collider&) {
    // A count of 1 makes the next mapClicks choose the true heading, whatever it was before, and
    // the next tap then gives 2.
    click = 1;
    trailfall = false;
}

} // namespace lr::game
