#pragma once
// A label that reads "linerunner <version>", the version of this build (the one --version
// prints), as the about panel shows it.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

class VersionLabel : public Behaviour {
    LR_COMPONENT(VersionLabel, Behaviour)

  public:
    Ref<Text> target;

    void Start() override;
};

} // namespace lr::game
