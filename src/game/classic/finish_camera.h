#pragma once
// The finish follower on the classic camera: follows only while its process-wide `use` is
// raised, which the line's finish zone does; a level's start lowers it again.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class finish : public Behaviour {
    LR_COMPONENT(finish, Behaviour)

  public:
    float SmoothFactor = 0.5f;
    Ref<GameObject> Player;
    Vector3 _cameraOffset;
    bool LookAtPlayer = false;

    static inline bool use = false;

    void Start() override;
    void Update() override;
};

} // namespace lr::game
