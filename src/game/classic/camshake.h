#pragma once
// Jitters the main camera around its rest position while `shouldshake` is raised, for
// `duration` / `slowdownamount` seconds of frame time, then puts it back and lowers the flag.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class camshake : public Behaviour {
    LR_COMPONENT(camshake, Behaviour)

  public:
    float power = 0.7f;
    float duration = 1;
    Ref<Transform> camera;
    float slowdownamount = 1;
    bool shouldshake = false;

    void Start() override;
    void Update() override;

  private:
    Vector3 startpos;
    float initialduration = 0;
};

} // namespace lr::game
