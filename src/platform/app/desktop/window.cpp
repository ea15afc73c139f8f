/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL's event queue into stamped input
 * and paces the frames shown. Each polled event that counts as input becomes an InputFrame of its
 * own, holding the pointer's place at that moment; pollEvents() merges them for callers that need
 * no times. The pointer, the finger that drives it and the minimised state last from one poll to
 * the next. In the browser, full screen, battery and device model are asked of the page instead of
 * SDL.
 */
#include "platform/app/desktop/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lr {
namespace {

// Each row of the key table becomes a loop over its SDL codes that returns the row's key on a
// match, so a code listed in two rows goes to the first.
std::optional<Key> gameKey(SDL_Keycode code) {
#define LR_KEY_CODES(key, name, ...)                                                                         \
    for (SDL_Keycode c : {__VA_ARGS__})                                                                      \
        if (c == code) return Key::key;
    LR_KEY_TABLE(LR_KEY_CODES)
#undef LR_KEY_CODES
    return std::nullopt;
}

// F11 and Alt+Enter, the desktop's full-screen keys; a window habit, not the game's input.
bool togglesFullScreen(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// Restoring a maximised window also says "restored": only a window that was minimised comes
// back from the background.
void setWindowEvent(const SDL_WindowEvent& e, bool& minimized, InputFrame& in) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        in.focus = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        in.focus = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // `minimized` outlives the poll, so a second "minimised" event in a row reports nothing
        // new.
        if (!minimized) in.background = minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimized) minimized = false, in.background = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        in.quit = true;
        break;
    default:
        break;
    }
}

#ifdef __EMSCRIPTEN__
// The page's side of the window (web/index.html): the browser's full-screen API for the whole
// page, and what the browser tells of the device.
bool pageFullScreen() {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void askPageFullScreen(bool on) {
    EM_ASM(
        {
            if (Module.linerunnerFullScreen) Module.linerunnerFullScreen($0 != 0);
        },
        on ? 1 : 0);
}

// -1 stands for an unknown level, as in batteryLevel() on the desktop.
float pageBatteryLevel() {
    return static_cast<float>(EM_ASM_DOUBLE({
        const d = Module.linerunnerDevice;
        return d && d.battery >= 0 && d.battery <= 1 ? d.battery : -1;
    }));
}

// The page writes into this fixed buffer; stringToUTF8 cuts a longer name to fit and ends it with
// a zero.
std::string pageDeviceModel() {
    char model[256] = {};
    EM_ASM(
        {
            const d = Module.linerunnerDevice;
            stringToUTF8(d && d.model ? String(d.model) : "", $0, $1);
        },
        model, static_cast<int>(sizeof model));
    return model;
}
#endif

// A file that cannot be opened gives an empty line, which deviceModel() takes as "no name".
std::string firstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

// A constructor that throws never reaches its destructor, so each failure below first undoes the
// steps that had succeeded.
Window::Window(const WindowOptions& options)
    : frameRateCap_(options.unpaced ? -1 : options.frameRateCap), unpaced_(options.unpaced) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    // These must be set before SDL_CreateWindow, since the window's pixel format is chosen from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                               options.y.value_or(SDL_WINDOWPOS_CENTERED), std::max(1, options.width),
                               std::max(1, options.height), flags);
    if (!window_) {
        // Copied before the clean-up, whose own SDL calls could replace the error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot create an OpenGL ES 3.0 context: " + why);
    }
    // The swap interval belongs to the current context, so this has to follow
    // SDL_GL_CreateContext.
    setVSync(options.vSyncCount);
    lastPresent_ = SDL_GetPerformanceCounter();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Drawable pixels for each window point: SDL gives the mouse in points while drawing is in pixels.
// A window 1280 points wide with 2560 pixels gives 2, so a click at x 100 lands on pixel 200. A
// width of zero gives 1 rather than a division by zero.
float Window::pointerScale() const {
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    return points > 0 ? static_cast<float>(width()) / points : 1.0f;
}

InputFrame Window::pollEvents() {
    InputFrame in;
    for (const StampedInput& event : pollTimedEvents())
        in.add(event.input);
    // Movement alone makes no event of its own, so the latest position is taken here even when the
    // list is empty.
    in.pointerPosition = pointer();
    return in;
}

std::vector<StampedInput> Window::pollTimedEvents() {
    std::vector<StampedInput> events;
    const float scale = pointerScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputFrame in;
        bool heard = true;
        switch (e.type) {
        case SDL_QUIT:
            in.quit = true;
            break;
        case SDL_KEYDOWN:
            // Holding a key down counts as one press.
            if (e.key.repeat) break;
            // The raw code is reported even for keys the game has no name for, and for the
            // full-screen keys.
            in.codesDown.push_back(e.key.keysym.sym);
            if (togglesFullScreen(e.key.keysym))
                setFullScreen(!fullScreen());
            else if (auto k = gameKey(e.key.keysym.sym))
                in.press(*k);
            break;
        case SDL_MOUSEMOTION:
            pointerX_ = e.motion.x * scale, pointerY_ = e.motion.y * scale;
            // Movement only updates the stored pointer; the next event that is heard carries it.
            heard = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive on their own below; the mouse copies SDL makes of them are skipped.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                in.pointerDown = true;
                pointerX_ = e.button.x * scale, pointerY_ = e.button.y * scale;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                in.pointerUp = true;
                pointerX_ = e.button.x * scale, pointerY_ = e.button.y * scale;
            }
            break;
        // The first finger down is the pointer until it comes up; other fingers meanwhile are
        // not presses, as a second touch on a phone is not a second tap of the first.
        case SDL_FINGERDOWN:
            if (primaryFinger_) break;
            primaryFinger_ = e.tfinger.fingerId;
            in.pointerDown = true;
            // SDL gives fingers as fractions of the window, so they scale by the drawable size,
            // not by pointerScale(): 0.5 across 1280 pixels is 640.
            pointerX_ = e.tfinger.x * width(), pointerY_ = e.tfinger.y * height();
            break;
        case SDL_FINGERMOTION:
            if (primaryFinger_ == e.tfinger.fingerId)
                pointerX_ = e.tfinger.x * width(), pointerY_ = e.tfinger.y * height();
            heard = false;
            break;
        case SDL_FINGERUP:
            // Only the finger that became the pointer can release it. If a second finger is still
            // down by then, it does not take over: its own release is ignored too, and the next
            // finger to touch becomes the pointer.
            if (primaryFinger_ != e.tfinger.fingerId) break;
            primaryFinger_.reset();
            in.pointerUp = true;
            pointerX_ = e.tfinger.x * width(), pointerY_ = e.tfinger.y * height();
            break;
        case SDL_WINDOWEVENT:
            setWindowEvent(e.window, minimized_, in);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            in.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            in.background = false;
            break;
        default:
            heard = gamepads_.handle(e, in);
            break;
        }
        if (!heard) continue;
        // Read after the switch, so a press carries its own position and not the one before it.
        in.pointerPosition = pointer();
        // The stamp is in SDL_GetTicks milliseconds, which lets the play session place the press
        // in the tick it belongs to.
        events.push_back({e.common.timestamp, std::move(in)});
    }
    return events;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // A software renderer may still be drawing (offscreen, nothing waits for the swap): an
    // unpaced frame counts as shown once it is drawn, so its time is what it cost.
    if (unpaced_) glFinish();
    waitForFrameCap();
}

// Sleeps away what is left of the frame's share of a second. With a cap of 50 and a counter of
// 1,000,000 a second, a frame is due 20,000 counts after the last; if 15,000 have passed, it waits
// 5 ms. A cap of zero or below, as an unpaced window has, never waits.
void Window::waitForFrameCap() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    if (frameRateCap_ > 0) {
        const std::uint64_t due = lastPresent_ + frequency / static_cast<std::uint64_t>(frameRateCap_);
        std::uint64_t now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    // Taken after the wait, so a late frame moves the next due time along instead of making later
    // frames hurry to catch up.
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::setResolution(int width, int height, bool fullScreen) {
#ifdef __EMSCRIPTEN__
    // The page's size is the window's: only the full-screen choice counts.
    (void)width, (void)height;
    return setFullScreen(fullScreen);
#endif
    // A size larger than the desktop is cut to it: 3840x2160 on a 1920x1080 desktop becomes
    // 1920x1080. If the desktop's size cannot be read, the request stands.
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        width = std::min(width, display.w);
        height = std::min(height, display.h);
    }
    // The mode changes before the size, so a window leaving full screen is resized as an ordinary
    // window.
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

void Window::setFullScreen(bool fullScreen) {
#ifdef __EMSCRIPTEN__
    return askPageFullScreen(fullScreen);
#endif
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL's position and size describe the area inside the borders, so frameAround() is given the
// borders as well.
WindowFrame Window::frame() const {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    // Drivers without frames (offscreen, full screen) report no borders, or fail to.
    FrameBorders borders;
    int bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &bottom, &right) != 0) borders = {};
    WindowFrame f = frameAround(x, y, width, height, borders);
    f.fullScreen = fullScreen();
    return f;
}

// Zero or less turns waiting off, and an unpaced window keeps it off whatever the count; 2 asks
// for every second refresh.
void Window::setVSync(int count) {
    // A swap interval the driver refuses falls back to waiting for every refresh.
    if (count <= 0 || unpaced_)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(count) != 0)
        SDL_GL_SetSwapInterval(1);
}

// In pixels, which on a high-density display can be more than the window's size in points. Asked
// of SDL on each call, so a resize shows at once.
int Window::width() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

bool Window::fullScreen() const {
#ifdef __EMSCRIPTEN__
    return pageFullScreen();
#endif
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Falls back to 60 when SDL cannot tell the rate or reports it as 0.
double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

// {0, 0} means the size is unknown, so check for it before dividing or clamping by it.
std::pair<int, int> Window::displaySize() const {
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &display) != 0) return {0, 0};
    return {display.w, display.h};
}

// From 0 to 1, or -1 when there is no battery or no reading: 57 percent gives 0.57.
float Window::batteryLevel() const {
#ifdef __EMSCRIPTEN__
    return pageBatteryLevel();
#endif
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1;
    return static_cast<float>(percent) / 100.0f;
}

std::string Window::deviceModel() const {
#ifdef __EMSCRIPTEN__
    return pageDeviceModel();
#endif
    // Linux keeps the machine's product name here; where the file is missing or empty, SDL's
    // platform name stands in.
    std::string model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? SDL_GetPlatform() : model;
}

} // namespace lr
