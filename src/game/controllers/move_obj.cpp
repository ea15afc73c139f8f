#include "game/controllers/move_obj.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(moveobj)

void moveobj::describe(TypeBuilder<moveobj>& t) { t.field("animobj", &moveobj::animobj).field("animname", &moveobj::animname); }

void moveobj::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (animobj) animobj->Play(animname);
}

}  // namespace lr::game
