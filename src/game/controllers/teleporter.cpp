#include "game/controllers/teleporter.h"

#include "game/vocabulary/keys.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(teleporter)

void teleporter::describe(TypeBuilder<teleporter>& t) {
    t.field("to", &teleporter::to).field("onobj", &teleporter::onobj).field("offobj", &teleporter::offobj);
}

void teleporter::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (to) other.transform().setPosition(to->position());
    if (offobj) offobj->SetActive(false);
    if (onobj) onobj->SetActive(true);
}

}  // namespace lr::game
