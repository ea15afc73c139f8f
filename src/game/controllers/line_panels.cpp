/*
 * Watches the line controller found on Line and turns its state into two panels. Update polls
 * started and dead; both look the controllers up in the same order, and the first one found gives
 * the answer.
 */
#include "game/controllers/line_panels.h"

#include "game/controllers/flag_line.h"
#include "game/controllers/road_line.h"
#include "game/controllers/touch_runner.h"
#include "platform/core/time.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(LinePanels)

void LinePanels::describe(TypeBuilder<LinePanels>& t) {
    t.field(LR_FIELD(Line))
        .means("Object carrying the level's line controller")
        .field(LR_FIELD(StartPanel))
        .means("Start prompt, hidden when the line starts")
        .field(LR_FIELD(DiePanel))
        .means("Death panel, shown after the line dies")
        .field(LR_FIELD(dieDelay))
        .means("Seconds of game time between the crash and the death panel");
}

bool LinePanels::started() const {
    if (const auto* road = Line->getComponent<line>()) return road->start;
    // A crash clears Started, so the isAlive test keeps a dead line counted as started.
    if (const auto* flag = Line->getComponent<playmovement>()) return flag->Started || !flag->isAlive;
    if (const auto* touch = Line->getComponent<playercon>()) return touch->start;
    return false;
}

// The touch runner cannot die by itself: its level shows the panel from a kill zone instead.
bool LinePanels::dead() const {
    if (const auto* road = Line->getComponent<line>()) return road->start && !road->alive;
    if (const auto* flag = Line->getComponent<playmovement>()) return !flag->isAlive;
    return false;
}

void LinePanels::Update() {
    if (!Line) return;
    if (started()) setActive(StartPanel, false);
    // deadFor_ also marks the panel as shown: with a delay of 0.6 and frames of 0.25 seconds it
    // reads 0.25, 0.5, 0.75, the panel appears on the third frame, and this test then skips the
    // rest.
    if (!dead() || deadFor_ > dieDelay) return;
    deadFor_ += Time::deltaTime();
    if (deadFor_ > dieDelay) setActive(DiePanel, true);
}

} // namespace lr::game
