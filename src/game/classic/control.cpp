/*
 * Steers the line from a process-wide turn counter and decides in each frame whether it runs.
 * Update applies the heading first and reaches the shared running step last, so outside a "turn"
 * zone a press counted there shows as a turn in a later frame. A dead line leaves Update before
 * that step.
 */
#include "game/classic/control.h"

#include "game/classic/cube_energy.h"
#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(Control)

void Control::describe(TypeBuilder<Control>& t) {
    t.staticValue("loopCount", &Control::loopCount)
        .means(
            "Shared turn counter: 1 heads 90 degrees, 2 heads 0 degrees, 4 freezes the heading at the finish")
        .staticValue("change", &Control::change)
        .means("Shared tap signal read by the tutorial markers");
}

void Control::Start() {
    loopCount = 0;
    change = false;
    startLine();
}

void Control::Update() {
    songStart();
    headingStep();
    if (cubebar::cube == 0) {
        Started = false;
        if (music) music->SetActive(false);
    }
    materialBlends();
    // Comes after headingStep, which does nothing at 3, so the turn back to yaw 90 shows one frame
    // later than the turn to yaw 0.
    if (loopCount == 3) loopCount = 1;
    if (press() || spacePress()) {
        Started = true;
        if (music) music->SetActive(true);
    }
    if (!isAlive) {
        deadStep();
        return;
    }
    if (!Started) return;
    if (playsong == 0) playsong = 1;
    runStep();
}

void Control::headingStep() {
    if (change && stepSinceChange_) change = false;
    auto raise = [this] {
        change = true;
        stepSinceChange_ = false;
    };
    // Outside a zone the counter rewrites the heading in every frame. Inside, only a press does,
    // so a yaw of -90 holds although the same press has stepped the counter to 2.
    if (!turn) {
        if (loopCount == 1) setHeading(90);
        if (loopCount == 2) setHeading(0);
        if (!press()) return;
        if (loopCount == 1) setHeading(90), raise();
        if (loopCount == 2) setHeading(0), raise();
    } else if (press()) {
        if (loopCount == 1) setHeading(-90), raise();
        if (loopCount == 2) setHeading(0), raise();
    }
}

void Control::FixedUpdate() { stepSinceChange_ = true; }

void Control::onDestroy() { change = false; }

void Control::OnTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag(tags::turn)) return;
    turn = true;
    if (!press()) return;
    if (loopCount == 1) setHeading(-90);
    if (loopCount == 2) setHeading(0);
}

} // namespace lr::game
