#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its event pump and the
// device services that go with it (battery, model name, opening addresses). With no display,
// SDL_VIDEODRIVER=offscreen gives the same window and context on EGL with no screen at all.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/desktop/gamepad_input.h"
#include "platform/app/desktop/window_placement.h"
#include "platform/input/input.h"

struct SDL_Window;

namespace lr {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One event's input and the time SDL stamped on it (milliseconds of SDL_GetTicks).
struct StampedInput {
    std::uint32_t ms = 0;
    InputFrame input;
};

struct WindowOptions {
    std::string title = "linerunner";
    int width = 1280, height = 720;
    std::optional<int> x, y; // screen position of the top left corner; centred when absent
    bool fullScreen = false;
    int vSyncCount = 1;    // 0 presents at once, 1 or more waits for the display
    int frameRateCap = -1; // frames per second; 0 or less leaves the rate uncapped
    bool hidden = false;   // for tools and tests that only read pixels back
    // Frames go out as fast as they are drawn, whatever the game asks for vertical sync or a
    // frame-rate cap: a measured run sees what a frame costs.
    bool unpaced = false;
};

class Window {
  public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // What happened since the last poll, as one frame of input. Keys and the pointer are "went
    // down" (repeats of a held key do not count); a touch counts as the pointer. The pointer is
    // in drawable pixels from the top left, kept from the last motion when nothing moved.
    InputFrame pollEvents();
    // The same, event by event with each one's time: a press counts in the tick that holds it.
    // Pointer motion alone gives no entry; the pointer's last position is `pointer()`.
    std::vector<StampedInput> pollTimedEvents();
    Vector3 pointer() const { return {pointerX_, pointerY_, 0}; }
    // Shows the frame drawn into the default framebuffer, then waits out the frame-rate cap.
    void present();

    // A size no display can hold is clamped to the display; full screen covers the display
    // at its desktop mode, so the size counts again when the window comes back.
    void setResolution(int width, int height, bool fullScreen);
    void setVSync(int count);
    // Full screen at the desktop's mode, or back to the window as it was.
    void setFullScreen(bool fullScreen);
    void setFrameRateCap(int fps) { frameRateCap_ = unpaced_ ? -1 : fps; }

    int width() const; // drawable pixels
    int height() const;
    bool fullScreen() const;
    // How often the window's display refreshes a second; 60 when SDL cannot tell.
    double refreshRate() const;
    // The size of the display the window is on; {0, 0} when SDL cannot tell.
    std::pair<int, int> displaySize() const;
    // The window's size in screen units and the position of its frame, as a window manager sees
    // them (the frame is the window itself where nothing draws one).
    WindowFrame frame() const;
    // 0..1, or -1 when the system cannot tell (no battery, or unknown).
    float batteryLevel() const;
    // The machine's product name where the system publishes one, else the platform's name.
    std::string deviceModel() const;

    SDL_Window* handle() const { return window_; }

  private:
    float pointerScale() const;
    void waitForFrameCap();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int frameRateCap_ = -1;
    bool unpaced_ = false;
    std::uint64_t lastPresent_ = 0;
    float pointerX_ = 0, pointerY_ = 0;
    std::optional<std::int64_t> primaryFinger_; // the touch that is the pointer while it lasts
    bool minimized_ = false;
    Gamepads gamepads_; // the pads attached while the window is open
};

} // namespace lr
