#pragma once
// Scrolls an object upwards at a steady speed (units per second; negative scrolls down).
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class scrollbar : public Behaviour {
    LR_COMPONENT(scrollbar, Behaviour)

  public:
    Ref<GameObject> scroll;
    float speed = 1;

    void Update() override;
};

} // namespace lr::game
