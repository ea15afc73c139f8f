#pragma once
// A camera zone: when the line passes, the next frame installs this zone's follow offset and
// look-at choice and opens an easing window of `time` seconds at fraction `cam`, after which the
// fraction is 0.1.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class cammovetrigger : public Behaviour {
    LR_COMPONENT(cammovetrigger, Behaviour)

  public:
    float x = 0, y = 0, z = 0;
    bool camed = false;
    bool LootAtPLayer = true;
    float time = 0.5f;
    float cam = 0.3f;

    static constexpr float kAfterWindow = 0.1f;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& other) override;

  private:
    Routine WaitAndPrint();
};

} // namespace lr::game
