/*
 * Places a player that enters the trigger at a destination and then flips two objects; each of the
 * three references may be empty, and its step is then skipped.
 */
#include "game/controllers/teleporter.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(teleporter)

void teleporter::describe(TypeBuilder<teleporter>& t) {
    t.field(LR_FIELD(to))
        .means("Destination; the player keeps its rotation")
        .field(LR_FIELD(onobj))
        .means("Object switched on at the jump")
        .field(LR_FIELD(offobj))
        .means("Object switched off at the jump");
}

void teleporter::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (to) other.transform().setPosition(to->position());
    if (offobj) offobj->SetActive(false);
    // Switching on comes last, so an object set in both fields ends up active.
    if (onobj) onobj->SetActive(true);
}

} // namespace lr::game
