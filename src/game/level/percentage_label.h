#pragma once
// A label that shows the run's percentage of an editor-built level as a whole number with a
// percent sign ("47%"): the number beside the die panel's progress slider, and the 100 % of a
// finish panel. It reads the session every frame.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class GameEditor;

class PercentageLabel : public Behaviour {
    LR_COMPONENT(PercentageLabel, Behaviour)

  public:
    Ref<GameEditor> session; // the level's session; the scene's first one when not linked
    Ref<Text> label;         // the text to write; the text on this object when not linked

    void Start() override;
    void Update() override;

  private:
    void findPartners();
};

} // namespace lr::game
