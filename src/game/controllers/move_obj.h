#pragma once
// Plays an animation state on an object when the player enters the trigger.
#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class moveobj : public Behaviour {
    LR_COMPONENT(moveobj, Behaviour)

  public:
    Ref<Animator> animobj;
    std::string animname;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace lr::game
