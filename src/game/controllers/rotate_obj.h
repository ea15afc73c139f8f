#pragma once
// Eases an object's rotation towards that of a goal transform every frame.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class rotateobj : public Behaviour {
    LR_COMPONENT(rotateobj, Behaviour)

  public:
    Ref<Transform> targetObject;
    Ref<Transform> targetRotation;
    float speed = 5;

    void Update() override;
};

} // namespace lr::game
