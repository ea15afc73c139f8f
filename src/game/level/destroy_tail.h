#pragma once
// Put on every tail segment by the line: after Delay seconds the segment shrinks from its back
// end at the line's speed and disappears, so the trail has a fixed length in time.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class DestroyTail : public Behaviour {
    LR_COMPONENT(DestroyTail, Behaviour)

  public:
    float Delay = 5;
    float speed = 0;
    bool DestroyScale = false;

    void Start() override;
    void Update() override;
    void StartDestroy();
};

} // namespace lr::game
