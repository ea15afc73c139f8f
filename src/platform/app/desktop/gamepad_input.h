#pragma once
// Gamepads through SDL's game controller API, as the game's own keys: the d-pad moves in menus
// (the arrow keys), A chooses (Enter) and turns the line (a turn press, whatever the bindings),
// B goes back and Start pauses (Escape). Every button also reports its input code, so a turn can
// be bound to it (turn_input.h). Pads may come and go while the game runs.
#include <map>

#include "platform/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace lr {

class Gamepads {
  public:
    Gamepads();  // opens the pads already attached
    ~Gamepads(); // and closes them
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes a gamepad's event into the input; other events are left alone. True when the event
    // was a press the game hears.
    bool handle(const SDL_Event& e, InputFrame& in);
    int attached() const { return static_cast<int>(pads_.size()); }

  private:
    void open(int deviceIndex);
    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    bool started_ = false;
};

// What one gamepad button going down means to the game.
void pressGamepadButton(int button, InputFrame& in);

} // namespace lr
