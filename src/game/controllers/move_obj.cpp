/*
 * On a trigger entry by the player, plays the state named by animname through animobj; other
 * colliders and an unset animator are ignored, and each further entry calls Play again.
 */
#include "game/controllers/move_obj.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(moveobj)

void moveobj::describe(TypeBuilder<moveobj>& t) {
    t.field(LR_FIELD(animobj))
        .means("Animator of the object to animate when the player enters")
        .field(LR_FIELD(animname))
        .means("Name of the animation state played");
}

void moveobj::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (animobj) animobj->Play(animname);
}

} // namespace lr::game
