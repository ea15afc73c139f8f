#pragma once
// The cube energy counter of the classic levels: a process-wide count kept under "cube" in the
// preference store. `cubebar` shows it and refills it, one cube per 19-second countdown up to
// 20; `cubebarcon` spends a cube on the first press of its scene; `cubefirst` fills it to 20.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

class cubebar : public Behaviour {
    LR_COMPONENT(cubebar, Behaviour)

  public:
    Ref<Text> left;
    Ref<Text> wait;
    bool reset = false;
    int set = 20;
    bool add = false;
    std::string fullText; // shown in `wait` while the count is full; empty leaves the label alone

    static constexpr int kFull = 20;
    static inline int cube = 0;
    static inline bool manus = false; // a countdown owns the refill

    void Start() override;
    void Update() override;
    void resett();
    void areset();

  private:
    Routine WaitAndPrint();
};

class cubebarcon : public Behaviour {
    LR_COMPONENT(cubebarcon, Behaviour)

  public:
    bool yes = true;
    void Update() override;
};

class cubefirst : public Behaviour {
    LR_COMPONENT(cubefirst, Behaviour)

  public:
    bool onlyFirstTime = false; // fill only when the store holds no count yet (a new player)

    void Start() override;
};

} // namespace lr::game
