#pragma once
// The follow camera of editor-built levels: every frame it eases towards the target's position
// plus a fixed offset, and turns towards the viewing direction that the offset gives.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class NewCameraController : public Behaviour {
    LR_COMPONENT(NewCameraController, Behaviour)

  public:
    Ref<Transform> Target;
    Vector3 Distance;
    Vector3 pivotOffset;
    float Smoothing = 1;
    float RotationSmoothing = 1;

    void Update() override;
    // New placement and easing rates, in effect from the next frame; nothing moves at once.
    void ChangeVar(Vector3 TargetDist, float TargetSmooth, float TargetRotSmooth, Vector3 targetPiv);
};

} // namespace lr::game
