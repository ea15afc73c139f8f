#pragma once
// The start prompt and the death panel of a level built around `line`, `playmovement` or
// `playercon`, controllers that show no panels of their own. The prompt goes when the line
// starts; the death panel comes `dieDelay` seconds of game time after the line dies, so the
// crash is seen first. A finish zone that switches this object off (a `setactive`) keeps the
// death panel away once the course is done.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class LinePanels : public Behaviour {
    LR_COMPONENT(LinePanels, Behaviour)

  public:
    Ref<GameObject> Line; // the object that carries the level's line controller
    Ref<GameObject> StartPanel;
    Ref<GameObject> DiePanel;
    float dieDelay = 0.6f;

    void Update() override;

  private:
    bool started() const;
    bool dead() const;

    float deadFor_ = 0;
};

} // namespace lr::game
