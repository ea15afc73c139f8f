#pragma once
// The classic camera: eases towards the followed head plus an offset by spherical
// interpolation at a per-frame fraction, and may turn to look at it. Camera zones change the
// offset, the look-at choice and, for a while, the fraction; the finish zone hands following
// over to `finish`. Every setting lives in process-wide values that outlive the scene.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class CameraMovement : public Behaviour {
    LR_COMPONENT(CameraMovement, Behaviour)

  public:
    Ref<GameObject> Player;
    float SmoothFactor = 0.5f;
    Vector3 cammove;
    float debug_x = 0, debug_y = 0, debug_z = 0;

    static inline float camSmoothFactor = 0.05f;
    static inline bool LookAtPlayer = false;
    static inline Vector3 _cameraOffset{};
    static inline float x = 0, y = 0, z = 0;
    static inline bool use = true;

    void Start() override;
    void Update() override;
};

// Both followers: the camera moves to the spherical easing of its position (as a vector from
// the origin) towards the target, at fraction f.
void easeCamera(Transform& camera, Vector3 target, float f);

} // namespace lr::game
