#pragma once
// Looks at the running processes for half a second after the scene starts and says in the log
// whether the Chrome browser is among them; a button prints the whole list.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class readtest : public Behaviour {
    LR_COMPONENT(readtest, Behaviour)

  public:
    std::string program;
    bool found = false;

    void Start() override;
    void Update() override;
    void showlist();

  private:
    Routine Finding();
};

} // namespace lr::game
