#pragma once
// The stored results of one editor-built level on a panel: its best percentage as a whole
// number and the picture for its crown count. The store is read once, when the scene starts;
// the panel only displays and writes nothing.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class UIShow : public Behaviour {
    LR_COMPONENT(UIShow, Behaviour)

  public:
    float lastPercentage = 0;
    int lastGems = 0;
    int lastCrowns = 0;
    int LevelID = 0;
    Ref<Text> percentageText;
    Ref<GameObject> Crown1;
    Ref<GameObject> Crown2;
    Ref<GameObject> Crown3;

    void Start() override;
    void Update() override;
};

// A percentage as the panel writes it: rounded to a whole number (halves away from zero), no
// decimals and no sign of its own; a value that rounds to zero, or is not a number, reads "0".
std::string wholePercentage(float percentage);

} // namespace lr::game
