#pragma once
// A switch on the course: when the player enters it, one object comes on and another goes off.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class setactive : public Behaviour {
    LR_COMPONENT(setactive, Behaviour)

  public:
    Ref<GameObject> On;
    Ref<GameObject> Off;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace lr::game
