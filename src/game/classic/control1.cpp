/*
 * Drives a line whose head turns only on a pointer press. Update wraps the counter, applies the
 * heading it names, and only then lets the running step count the press. Starting from 1, three
 * grounded presses outside a "turn" zone therefore give yaw 90, 0 and 90.
 */
#include "game/classic/control1.h"

#include "game/classic/cube_energy.h"
#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(Control1)

void Control1::describe(TypeBuilder<Control1>& t) {
    t.staticValue("loopCount", &Control1::loopCount)
        .means("Shared turn counter of the autoplay line")
        .op("auto", &Control1::auto_);
}

void Control1::Start() {
    loopCount = 1;
    startLine();
}

void Control1::Update() {
    songStart();
    if (loopCount == 3) loopCount = 1;
    if (press()) {
        if (loopCount == 1) setHeading(turn ? -90 : 90);
        if (loopCount == 2) setHeading(0);
    }
    // A negative count is raised to 0 here, and the song is paused in each frame that finds the
    // count empty.
    if (cubebar::cube <= 0) {
        Started = false;
        if (song) song->Pause();
        cubebar::cube = 0;
    }
    materialBlends();
    // Space starts the line and steps the counter in runStep, but sets no heading.
    if (press() || spacePress()) Started = true;
    if (!isAlive) {
        deadStep();
        return;
    }
    if (!Started) return;
    if (playsong == 0) playsong = 1;
    if (music) music->SetActive(true);
    runStep();
}

void Control1::OnTriggerStay(Collider& other) {
    if (other.gameObject().compareTag(tags::turn)) turn = true;
}

void Control1::auto_() { ++loopCount; }

} // namespace lr::game
