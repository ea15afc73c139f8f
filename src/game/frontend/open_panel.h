#pragma once
// A menu button's way between panels: one object goes off and another comes on.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class OpenPanel : public Behaviour {
    LR_COMPONENT(OpenPanel, Behaviour)

  public:
    Ref<GameObject> show;
    Ref<GameObject> hide;

    void Switch();
};

} // namespace lr::game
