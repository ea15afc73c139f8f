#pragma once
// Moves the player that enters it to a destination (keeping its rotation) and swaps two objects.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class teleporter : public Behaviour {
    LR_COMPONENT(teleporter, Behaviour)

  public:
    Ref<Transform> to;
    Ref<GameObject> onobj;
    Ref<GameObject> offobj;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace lr::game
