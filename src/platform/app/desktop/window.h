#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its event pump and the
// device services that go with it (battery, model name, opening addresses). With no display,
// SDL_VIDEODRIVER=offscreen gives the same window and context on EGL with no screen at all.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace lr {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "linerunner";
    int width = 1280, height = 720;
    bool fullScreen = false;
    int vSyncCount = 1;    // 0 presents at once, 1 or more waits for the display
    int frameRateCap = -1; // frames per second; 0 or less leaves the rate uncapped
    bool hidden = false;   // for tools and tests that only read pixels back
};

// What happened since the last poll. Keys and the pointer are "went down" (repeats of a held
// key do not count); a touch counts as the pointer. Pointer coordinates are drawable pixels
// with the origin at the top left, kept from the last motion when nothing moved.
struct WindowInput {
    bool space = false, r = false, a = false, one = false, two = false, escape = false;
    bool pointerDown = false;
    bool pointerUp = false;  // the button or finger came up (after going down, maybe in the same poll)
    float pointerX = 0, pointerY = 0;
    bool quit = false;
    std::optional<bool> focus;       // gained (true) or lost (false) during the poll
    std::optional<bool> background;  // minimised or sent away (true), back again (false)
    int width = 0, height = 0;       // drawable size in pixels after the poll
};

class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowInput pollEvents();
    // Shows the frame drawn into the default framebuffer, then waits out the frame-rate cap.
    void present();

    // A size no display can hold is clamped to the display; full screen covers the display
    // at its desktop mode, so the size counts again when the window comes back.
    void setResolution(int width, int height, bool fullScreen);
    void setVSync(int count);
    void setFrameRateCap(int fps) { frameRateCap_ = fps; }

    int width() const;   // drawable pixels
    int height() const;
    bool fullScreen() const;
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
    std::uint64_t lastPresent_ = 0;
    float pointerX_ = 0, pointerY_ = 0;
    std::optional<std::int64_t> primaryFinger_;  // the touch that is the pointer while it lasts
    bool minimized_ = false;
};

}  // namespace lr
