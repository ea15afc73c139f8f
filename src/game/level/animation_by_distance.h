#pragma once
// Scenery that is hidden (scale zero) when the scene starts and grows back to its authored size
// once the line comes within a set distance. It records the session's crown count when it is
// set off, and drops back to hidden once during a restart from a crown reached before that.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class MainLine;
class GameEditor;

class AnimationByDistance : public Behaviour {
    LR_COMPONENT(AnimationByDistance, Behaviour)

  public:
    float distFromPlayer = 3;
    float speed = 5;
    Ref<MainLine> mov;
    Ref<GameEditor> core;
    int CheckpointSort = 0;
    bool scale = true;
    bool withZScale = false;
    Vector3 starterScale;
    bool animate = false;
    bool hasBeenResetted = false;
    bool hasAnimate = false;

    void Start() override;
    void Update() override;
    void ResetObject();
};

} // namespace lr::game
