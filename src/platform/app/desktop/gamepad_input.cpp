/*
 * Turns SDL's controller events into the game's keys and keeps one open handle for each attached
 * pad. A caller hands events to handle(), which opens and closes pads as they come and go and
 * passes presses to pressGamepadButton(), which writes them into the caller's InputFrame.
 */
#include "platform/app/desktop/gamepad_input.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"
#include "platform/input/turn_input.h"

namespace lr {

// pressGamepadButton() adds SDL's own button number to kGamepadCode, so the two numberings must
// agree; a mismatch in these four stops the build.
static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(GamepadButton::B) == SDL_CONTROLLER_BUTTON_B);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

void pressGamepadButton(int button, InputFrame& in) {
    // Reported before the switch, so a button without a key of its own still gives its code.
    in.codesDown.push_back(kGamepadCode + button);
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        in.press(Key::Enter);
        in.turn = true;
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        in.press(Key::Escape);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        in.press(Key::Up);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        in.press(Key::Down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        in.press(Key::Left);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        in.press(Key::Right);
        break;
    default:
        break;
    }
}

Gamepads::Gamepads() {
    // The window names keyboard keys as the player reads them on the keys.
    setKeyCodeNamer([](int code) { return std::string(SDL_GetKeyName(code)); });
    // On failure started_ stays false, so the destructor skips the matching quit.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::info(std::string("no gamepads: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // The pads attached at start arrive as "added" events too; opening them here as well is safe.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        open(i);
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    setKeyCodeNamer({});
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad attached at start comes here twice, from the constructor's loop and from its "added"
    // event.
    if (pads_.count(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_[id] = pad;
        Log::info(std::string("gamepad attached: ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
    }
}

bool Gamepads::handle(const SDL_Event& e, InputFrame& in) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the "removed" event it is the instance id, the key of
        // pads_.
        open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            Log::info("gamepad detached");
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        pressGamepadButton(e.cbutton.button, in);
        return true;
    default:
        break;
    }
    return false;
}

} // namespace lr
