#pragma once
// A marker that is visible while a level is being edited and invisible in play: its mesh is
// switched off when the scene starts (its collider, if any, stays).
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class Autohideobj : public Behaviour {
    LR_COMPONENT(Autohideobj, Behaviour)

  public:
    void Start() override;
};

} // namespace lr::game
