#pragma once
// Marks the choice that is in force: `mark` shows while the store holds `value` under `key`
// (`fallback` when the key is missing), so a row of buttons shows which one is chosen.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class StoredChoice : public Behaviour {
    LR_COMPONENT(StoredChoice, Behaviour)

  public:
    std::string key;
    int value = 0;
    int fallback = 0;
    Ref<GameObject> mark;

    void Update() override;
};

} // namespace lr::game
