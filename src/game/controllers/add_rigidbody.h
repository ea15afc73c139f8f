#pragma once
// Drops an object when the player enters the trigger: the object gets a rigid body and falls
// under gravity.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class addrigibody : public Behaviour {
    LR_COMPONENT(addrigibody, Behaviour)

  public:
    Ref<GameObject> TargetObject;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace lr::game
