#pragma once
// A launch pad: the player that enters it is pushed upwards once, in the next frame step.
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class jumper : public Behaviour {
    LR_COMPONENT(jumper, Behaviour)

  public:
    float force = 0;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool isJumping = false;
    Ref<Rigidbody> rb;
};

} // namespace lr::game
