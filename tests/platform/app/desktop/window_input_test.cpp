/*
 * Pushes made-up SDL events into the queue and checks the InputFrame that one Window::pollEvents
 * call makes of them. The fixture's tests share one hidden window, so full screen, minimised and
 * finger-down state carries over from one poll to the next and can outlast a test. They reach it
 * through after(), which queues the events, polls once and returns the frame. The InputCodes test
 * needs no window: it compares the codes of the game's keys with SDL's own constants.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>

#include "platform/app/desktop/window.h"
#include "platform/input/turn_input.h"

namespace lr {
namespace {

class InputFrameTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // This has to come before the window is made, because SDL picks its video driver when
        // video starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = 320, o.height = 200, o.hidden = true, o.vSyncCount = 0;
        window_ = std::make_unique<Window>(o);
    }
    // Closes the window while the test run is still going, instead of leaving it to the
    // destruction of statics at exit.
    static void TearDownTestSuite() { window_.reset(); }
    // The frame is thrown away. Without this poll, events left in the queue would turn up in the
    // first frame a test looks at.
    void SetUp() override { window_->pollEvents(); } // whatever the system sent on its own

    // The events go in as listed and are all taken by a single poll, so they count as one frame.
    // SDL copies an event when it is pushed, so the loop's own copy may end straight after. An
    // empty list polls a frame in which nothing was pushed.
    static InputFrame after(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        return window_->pollEvents();
    }
    static SDL_Event key(SDL_Keycode k, bool repeat = false) {
        // Zeroing the event leaves the modifiers empty; a test that wants Alt sets them
        // afterwards.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    }

    static inline std::unique_ptr<Window> window_;
};

TEST_F(InputFrameTest, TheGamesKeysGoDownOncePerPress) {
    struct Case {
        SDL_Keycode key;
        std::function<bool(const InputFrame&)> down;
    };
    const Case cases[] = {
        {SDLK_SPACE, [](const InputFrame& in) { return in.keyDown(Key::Space); }},
        {SDLK_r, [](const InputFrame& in) { return in.keyDown(Key::R); }},
        {SDLK_a, [](const InputFrame& in) { return in.keyDown(Key::A); }},
        {SDLK_1, [](const InputFrame& in) { return in.keyDown(Key::Alpha1); }},
        {SDLK_KP_2, [](const InputFrame& in) { return in.keyDown(Key::Alpha2); }},
        {SDLK_ESCAPE, [](const InputFrame& in) { return in.keyDown(Key::Escape); }},
    };
    // Three polls follow one key: the press counts, a repeat does not, and a frame without events
    // does not either, although no key-up was sent. keyDown therefore means "went down in this
    // frame", not "is held".
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_TRUE(c.down(after({key(c.key)})));
        EXPECT_FALSE(c.down(after({key(c.key, true)}))); // held down: the system's repeats do not count
        EXPECT_FALSE(c.down(after({})));
    }
    // Q is not one of the game's keys, so no Key at all may be reported for it.
    const InputFrame other = after({key(SDLK_q)});
    for (int k = 0; k < kKeyCount; ++k)
        EXPECT_FALSE(other.keyDown(static_cast<Key>(k)));
}

TEST_F(InputFrameTest, F11AndAltEnterToggleFullScreenAndAreNotTheGamesKeys) {
    SDL_Event altEnter = key(SDLK_RETURN), enter = key(SDLK_RETURN), altKeypadEnter = key(SDLK_KP_ENTER);
    altEnter.key.keysym.mod = KMOD_LALT, altKeypadEnter.key.keysym.mod = KMOD_RALT;
    struct Case {
        const char* what;
        SDL_Event event;
        bool toggles;
    };
    // The cases run on one window and build on each other. From a windowed start the first three
    // switch full screen on, off and on again, and the last two must leave it on.
    for (const Case& c : {Case{"F11", key(SDLK_F11), true}, Case{"Alt+Enter", altEnter, true},
                          Case{"Alt+keypad Enter", altKeypadEnter, true}, Case{"Enter", enter, false},
                          Case{"F11 held", key(SDLK_F11, true), false}}) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, because the case before may have changed it.
        const bool before = window_->fullScreen();
        const InputFrame in = after({c.event});
        EXPECT_EQ(window_->fullScreen(), c.toggles ? !before : before);
        if (c.toggles) { // Enter alone is a menu key; with Alt it only toggles
            for (int k = 0; k < kKeyCount; ++k)
                EXPECT_FALSE(in.keyDown(static_cast<Key>(k)));
        }
    }
    // The window is shared with the tests that follow, so full screen must not be left on.
    window_->setFullScreen(false);
}

TEST_F(InputFrameTest, MouseAndTouchAreThePrimaryPointer) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 40, click.button.y = 30;
    InputFrame in = after({click});
    EXPECT_TRUE(in.pointerDown);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 40);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 30);

    // Same place and type as the left click, so the button alone decides that this is no press.
    SDL_Event right = click;
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(after({right}).pointerDown);

    // A touch, and the mouse click SDL makes up from it, are one press at the touch's place.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // SDL gives touches as fractions of the window: 0.25 of 320 is 80 and 0.5 of 200 is 100.
    touch.tfinger.x = 0.25f, touch.tfinger.y = 0.5f;
    SDL_Event copied = click;
    // This id marks a mouse event SDL derived from a touch. Its position of 1, 1 differs from the
    // touch's, so the checks below would show if it had been used.
    copied.button.which = SDL_TOUCH_MOUSEID;
    copied.button.x = 1, copied.button.y = 1;
    in = after({touch, copied});
    EXPECT_TRUE(in.pointerDown);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 80);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 100);
    // The finger is still down here, but the press belonged to the frame before.
    EXPECT_FALSE(after({}).pointerDown);

    // While that finger stays down a second one is no press; once the first is up, the next is.
    SDL_Event second = touch;
    // The first touch has finger id 0 from the zeroed event, so 2 is a different finger.
    second.tfinger.fingerId = 2;
    EXPECT_FALSE(after({second}).pointerDown);
    SDL_Event up = touch;
    up.type = SDL_FINGERUP;
    // Lifting the first finger is no press itself, but it frees the pointer. The next touch counts
    // even though no lift was sent for the second finger.
    EXPECT_FALSE(after({up}).pointerDown);
    EXPECT_TRUE(after({touch}).pointerDown);
}

TEST_F(InputFrameTest, FocusBackgroundAndCloseBecomeApplicationEvents) {
    // focus is an optional, and an empty one does not equal false. The check therefore asks for a
    // reported loss of focus, not just for the absence of a gain.
    EXPECT_EQ(after({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}).focus, false);
    EXPECT_EQ(after({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).focus, true);
    EXPECT_FALSE(after({windowEvent(SDL_WINDOWEVENT_RESTORED)}).background.has_value()); // from maximised
    EXPECT_EQ(after({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}).background, true);
    // Only a change is reported: minimising a window that is already minimised gives no value, and
    // the restore after it gives false once.
    EXPECT_FALSE(after({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}).background.has_value());
    EXPECT_EQ(after({windowEvent(SDL_WINDOWEVENT_RESTORED)}).background, false);
    const InputFrame quiet = after({});
    EXPECT_FALSE(quiet.focus.has_value());
    EXPECT_FALSE(quiet.background.has_value());
    EXPECT_FALSE(quiet.quit);
    // Closing the window and SDL's general quit event both end in the same flag.
    EXPECT_TRUE(after({windowEvent(SDL_WINDOWEVENT_CLOSE)}).quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(after({quit}).quit);
}

// A gamepad works the menus and the levels through the game's own keys: A chooses and turns,
// B and Start go back or pause, the d-pad moves; every button reports its code for a binding.
TEST_F(InputFrameTest, GamepadButtonsAreTheGamesKeys) {
    // key is empty for a button that stands for none of the game's keys; turn is checked apart
    // from it, since A sets both.
    struct Case {
        SDL_GameControllerButton button;
        std::optional<Key> key;
        bool turn;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::Enter, true},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape, false},
        {SDL_CONTROLLER_BUTTON_START, Key::Escape, false},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, false},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down, false},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, false},
        {SDL_CONTROLLER_BUTTON_Y, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(c.button);
        const InputFrame in = after({e});
        SCOPED_TRACE(static_cast<int>(c.button));
        // Goes through all keys, so a button that set a second one would fail too. c.key is tested
        // first because an empty optional must not be dereferenced; for Y the expected value is
        // then false throughout.
        for (int k = 0; k < kKeyCount; ++k)
            EXPECT_EQ(in.keyDown(static_cast<Key>(k)), c.key && static_cast<int>(*c.key) == k)
                << keyName(static_cast<Key>(k));
        EXPECT_EQ(in.turn, c.turn);
        // A button's code is its SDL number added to kGamepadCode. Y has no key of the game but
        // must still report its code.
        EXPECT_EQ(in.codesDown, std::vector<int>{kGamepadCode + c.button});
    }
    // A key of the keyboard reports its code too, and the window names it as it is printed.
    const InputFrame j = after({key(SDLK_j)});
    EXPECT_EQ(j.codesDown, std::vector<int>{SDLK_j});
    // SDLK_j is the code of the lower-case letter, while the name comes back as a capital.
    EXPECT_EQ(inputCodeName(SDLK_j), "J");
    EXPECT_EQ(inputCodeName(inputCode(Key::Space)), "Space");
    EXPECT_EQ(inputCodeName(kGamepadCode + SDL_CONTROLLER_BUTTON_A), "Gamepad A");
}

// The game's own keys have the codes the window gives them.
TEST(InputCodes, TheGamesKeysHaveTheWindowsCodes) {
    // The pairs are written out by hand, so a Key added later is checked only once it has a line
    // here.
    const std::pair<Key, SDL_Keycode> keys[] = {
        {Key::Space, SDLK_SPACE}, {Key::R, SDLK_r},         {Key::A, SDLK_a},
        {Key::Alpha1, SDLK_1},    {Key::Alpha2, SDLK_2},    {Key::Escape, SDLK_ESCAPE},
        {Key::Up, SDLK_UP},       {Key::Down, SDLK_DOWN},   {Key::Left, SDLK_LEFT},
        {Key::Right, SDLK_RIGHT}, {Key::Enter, SDLK_RETURN}};
    for (auto [k, code] : keys)
        EXPECT_EQ(inputCode(k), code) << keyName(k);
}

} // namespace
} // namespace lr
