#pragma once
// The player's level options: two-picture toggle buttons that remember their state under a
// key, the autoplay toggle, and the level-side reader that hides the guide line and the
// autoplay controls when the player switched them off. A stored toggle counts 0, 1, 2 and
// only 1 is on.
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Button;
class Texture;
} // namespace lr

namespace lr::game {

class changespite : public Behaviour {
    LR_COMPONENT(changespite, Behaviour)

  public:
    Ref<Button> button;            // the button whose picture shows the state
    std::shared_ptr<Texture> tex1; // "on"
    std::shared_ptr<Texture> tex2; // "off"
    int texcount = 0;
    std::string butchange; // the key the state is stored under

    void Start() override;
    void Update() override;
    void buttonclick();

  private:
    void show(const std::shared_ptr<Texture>& picture);
};

class autoplaycontroller : public Behaviour {
    LR_COMPONENT(autoplaycontroller, Behaviour)

  public:
    int select = 0;

    void Start() override;
    void Update() override;
    void autoplayselect();
};

// Placed in a level scene: switches off what the player's toggles hide. It only ever switches
// objects off; an "on" toggle leaves them as the scene made them.
class guideandautoplay : public Behaviour {
    LR_COMPONENT(guideandautoplay, Behaviour)

  public:
    Ref<GameObject> autoplay;
    Ref<GameObject> canvasautoplay;
    Ref<GameObject> guideline;
    int autoState = 0; // "auto": the stored autoplay-controls toggle
    int guide = 0;

    void Start() override;
};

// Markers that menu scenes carry; they do nothing.
class gacha : public Behaviour {
    LR_COMPONENT(gacha, Behaviour)
};
class autoplayui : public Behaviour {
    LR_COMPONENT(autoplayui, Behaviour)
};
class bgcolor : public Behaviour {
    LR_COMPONENT(bgcolor, Behaviour)
};

} // namespace lr::game
