#pragma once
// The touch-steered runner sits on the moving object itself. Taps are counted and the count is
// mapped every frame to a two-way heading; every physics step the object moves `speed` units
// in its own frame and then turns to the facing of its heading. A trail piece is cloned at a
// marker point every frame, and the camera eases after the marker in the late frame step.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class playercon : public Behaviour {
    LR_COMPONENT(playercon, Behaviour)

  public:
    float speed = 2;
    bool direction = false;
    bool start = false;
    int click = 0;
    Ref<Transform> playerpos;
    Ref<GameObject> trail;
    Ref<Transform> cam;
    Ref<Transform> target;
    float smooth = 0;
    Vector3 offset;
    bool trailfall = false;
    Ref<GameObject> song;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void mapClicks();
};

} // namespace lr::game
