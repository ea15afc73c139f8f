#pragma once
// The settings' turn keys: a button that listens for the next two keys or gamepad buttons the
// player presses and binds the turn to them ("TurnKey1", "TurnKey2"; turn_binding.h), and the
// label that names them. Escape ends the listening and keeps what is bound. While it listens the
// screen's keyboard menu is quiet, so the keys pressed bind and do nothing else.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class KeyboardMenu;

class TurnKeys : public Behaviour {
    LR_COMPONENT(TurnKeys, Behaviour)

  public:
    Ref<Text> label;
    Ref<KeyboardMenu> menu;

    void Update() override;
    void Listen();

    bool listening() const { return slotsLeft_ > 0; }

  private:
    void take(int code);
    void showBinding();

    int slotsLeft_ = 0;     // 2 while waiting for the first key, 1 for the second
    bool skipNext_ = false; // the next step sees the press that began the listening
    long wakeMenuAt_ = -1;  // the frame the menu hears keys again
};

} // namespace lr::game
