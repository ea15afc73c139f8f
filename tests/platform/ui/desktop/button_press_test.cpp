#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/app/desktop/window.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/button_clicks.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lr {

// What a button in these scenes is bound to.
class PressCounter : public Behaviour {
    LR_COMPONENT(PressCounter, Behaviour)

public:
    int presses = 0;
    void Count() { ++presses; }
};
LR_DEFINE_COMPONENT(PressCounter)
void PressCounter::describe(TypeBuilder<PressCounter>& t) { t.field("presses", &PressCounter::presses).op("Count", &PressCounter::Count); }

namespace {

// A 400 x 200 button in the middle of the 1280 x 720 canvas, drawn at 640 x 360 pixels, so
// it covers pixels 220..420 by 130..230. `over` is put after it (drawn on top).
std::string menu(const std::string& buttonFields = "", const std::string& over = "") {
    return "name: menu\n"
           "objects:\n"
           "  - {name: Target, components: [{type: PressCounter}]}\n"
           "  - name: Canvas\n"
           "    components: [{type: Canvas}]\n"
           "    children:\n"
           "      - name: Play\n"
           "        components:\n"
           "          - {type: Image, size: [400, 200, 0]}\n"
           "          - {type: Button, size: [400, 200, 0], onClick: [\"/Target:PressCounter.Count\"]" + buttonFields + "}\n"
           "        children:\n"
           "          - {name: Caption, components: [{type: Text, text: Play, anchor: Stretch}]}\n" + over;
}

class ButtonPress : public test::EngineFixture {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    int pressAt(float x, float y) {
        if (Button* b = buttonAt(scene(), kWidth, kHeight, x, y)) b->Press();
        return scene().find("/Target")->getComponent<PressCounter>()->presses;
    }
};

TEST_F(ButtonPress, PressInsideAButtonCallsItsOperation) {
    load(menu());
    EXPECT_EQ(pressAt(320, 180), 1);  // on the caption, which lets the press through
    EXPECT_EQ(pressAt(221, 131), 2);
    EXPECT_EQ(pressAt(219, 180), 2);  // just outside
    EXPECT_EQ(pressAt(320, 231), 2);
}

TEST_F(ButtonPress, WhatCoversOrDisablesAButtonDecidesWhetherItIsPressed) {
    const std::string panel = "      - {name: Panel, components: [{type: Image, color: [0, 0, 0, 0.5], anchor: Stretch}]}\n";
    const std::string label = "      - {name: Title, components: [{type: Text, text: Title, anchor: Stretch}]}\n";
    const std::string passThrough =
        "      - name: Overlay\n"
        "        components: [{type: CanvasGroup, blocksRaycasts: false}, {type: Image, anchor: Stretch}]\n";
    struct Case {
        const char* what;
        std::string buttonFields, over;
        int presses;
    };
    const Case cases[] = {
        {"a panel drawn over it", "", panel, 0},
        {"a label drawn over it", "", label, 1},
        {"an overlay that lets presses through", "", passThrough, 1},
        {"not interactable", ", interactable: false", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(menu(c.buttonFields, c.over));
        EXPECT_EQ(pressAt(320, 180), c.presses);
    }
}

TEST_F(ButtonPress, HiddenButtonsAndCanvasesTakeNoPress) {
    load(menu());
    scene().find("/Canvas/Play")->SetActive(false);
    EXPECT_EQ(pressAt(320, 180), 0);
    load(menu());
    scene().find("/Canvas")->SetActive(false);
    EXPECT_EQ(pressAt(320, 180), 0);
}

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

}  // namespace
}  // namespace lr
