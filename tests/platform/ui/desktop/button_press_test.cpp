#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/app/desktop/window.h"
#include "platform/ui/button_scene.h"

namespace lr::test {
namespace {

// The whole way from the window: a click and a touch arrive as SDL events on the offscreen
// driver and press the button when they come up on the button they went down on; the frame
// they go down in gets no press, so that frame's tap does not also act on the button.
TEST_F(ButtonPress, ClickAndTouchFromTheWindowPressTheButtonWhenTheyComeUpOnIt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = kWidth, o.height = kHeight, o.hidden = true, o.vSyncCount = 0;
    Window window(o);
    window.pollEvents();
    load(menu());
    ButtonClicks clicks;
    const auto presses = [&] { return scene().find("/Target")->getComponent<PressCounter>()->presses; };
    const auto feed = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        clicks.feed(&scene(), window.pollEvents(), window.width(), window.height());
        return presses();
    };
    const auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        return e;
    };
    const auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    };
    EXPECT_EQ(feed(mouse(SDL_MOUSEBUTTONDOWN, 300, 200)), 0) << "nothing on the way down";
    EXPECT_EQ(feed(mouse(SDL_MOUSEBUTTONUP, 310, 205)), 1);
    EXPECT_EQ(feed(finger(SDL_FINGERDOWN, 0.5f, 0.5f)), 1);
    EXPECT_EQ(feed(finger(SDL_FINGERUP, 0.5f, 0.5f)), 2);
    EXPECT_EQ(feed(finger(SDL_FINGERDOWN, 0.5f, 0.5f)), 2);
    EXPECT_EQ(feed(finger(SDL_FINGERUP, 0.05f, 0.5f)), 2) << "dragged off the button: no click";
    EXPECT_EQ(feed(finger(SDL_FINGERUP, 0.5f, 0.5f)), 2) << "an up without a down is no click";
}

} // namespace
} // namespace lr::test
