#pragma once
// Keyboard play for a menu or a panel: the arrow keys move a highlight between the buttons
// under this object (to the nearest one in that direction), Enter presses the highlighted one
// and Escape presses the scene's way back. A menu that gives Left and Right buttons of their own
// (the level select's carousel) steps with them instead of moving the highlight sideways.
// A key press works one menu once: the Enter that opens a panel is not the panel's Enter too.
// A panel that opens again starts at its first button; a panel faded out to nothing takes no keys.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Button;
}

namespace lr::game {

class KeyboardMenu : public Behaviour {
    LR_COMPONENT(KeyboardMenu, Behaviour)

  public:
    Ref<Button> first; // highlighted when the menu starts; else the first button in scene order
    Ref<Button> back;  // pressed by Escape
    Ref<Button> left;  // pressed by Left, when set
    Ref<Button> right; // pressed by Right, when set
    Color highlight{0.36f, 0.5f, 0.95f, 1}; // the highlighted button's colour

    void Start() override;
    void Update() override;
    void onLiveChanged(bool live) override;

    Button* focused() const { return focused_.get(); }

  private:
    void move(float dx, float dy);
    void focusFirst();
    bool visible() const;
    void focus(Button* button);
    Button* firstAvailable() const;
    std::vector<Button*> buttons() const; // the live buttons under this object, in scene order

    Ref<Button> focused_;
    Color focusedColour_{};
};

} // namespace lr::game
