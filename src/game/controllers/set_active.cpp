/*
 * Lets a collider tagged as the player flip two objects when it enters the trigger; either
 * reference may stay empty.
 */
#include "game/controllers/set_active.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(setactive)

void setactive::describe(TypeBuilder<setactive>& t) {
    t.field(LR_FIELD(On))
        .means("Object switched on when the player enters")
        .field(LR_FIELD(Off))
        .means("Object switched off when the player enters (after On)");
}

void setactive::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (On) On->SetActive(true);
    // Off is applied last, so an object set in both fields ends up inactive.
    if (Off) Off->SetActive(false);
}

} // namespace lr::game
