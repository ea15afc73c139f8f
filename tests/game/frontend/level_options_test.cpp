// Stored toggles: the two-picture button, the autoplay toggle and what a level hides for them.
#include "frontend_fixture.h"
#include "game/frontend/level_options.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
using game::changespite;
using game::guideandautoplay;

using LevelOptionsTest = FrontendFixture;

// A missing key, 0 and 2 hide a control; other values, even 5 and 7, leave it shown. The autoplay
// key rules both the controls and their canvas.
TEST_F(LevelOptionsTest, ALevelHidesTheGuideAndTheAutoplayControlsUnlessTheirToggleIsOn) {
    struct Case {
        int guide, autoplay; // -1: no key
        bool guideShown, autoplayShown;
    };
    const Case cases[] = {{-1, -1, false, false},
                          {1, 0, true, false},
                          {2, 1, false, true},
                          {1, 2, true, false},
                          {5, 7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.guide << " " << c.autoplay);
        // A -1 below skips SetInt, so the keys must be gone first for the case to mean "no key".
        PlayerPrefs::DeleteAll();
        if (c.guide >= 0) PlayerPrefs::SetInt("guidelinesbut", c.guide);
        if (c.autoplay >= 0) PlayerPrefs::SetInt("autoplaybut", c.autoplay);
        // Objects in a new scene start active, so what is hidden after the step was hidden by this
        // case.
        engine->setScene(std::make_unique<Scene>("level", 7));
        GameObject& guide = scene().createObject("Guide");
        GameObject& controls = scene().createObject("Autoplay");
        GameObject& canvas = scene().createObject("AutoplayCanvas");
        auto& options = add<guideandautoplay>();
        options.guideline = &guide;
        options.autoplay = &controls;
        options.canvasautoplay = &canvas;
        step();
        EXPECT_EQ(guide.activeSelf(), c.guideShown);
        EXPECT_EQ(controls.activeSelf(), c.autoplayShown);
        EXPECT_EQ(canvas.activeSelf(), c.autoplayShown);
    }
}

// Trace: a stored 2 reads as off, the first press stores 1 and shows tex1, the second stores 2 and
// shows tex2, the third stores 1 again. Off is written as 2, not 0.
TEST_F(LevelOptionsTest, AToggleShowsItsStateAndStoresOneTwoOneOnPresses) {
    PlayerPrefs::SetInt("guidelinesbut", 2);
    // Two separate textures, told apart by pointer; their contents play no part.
    auto on = std::make_shared<Texture>(), off = std::make_shared<Texture>();
    GameObject& b = scene().createObject("Toggle");
    Button& button = b.addComponent<Button>();
    Image& image = b.addComponent<Image>();
    auto& toggle = add<changespite>();
    toggle.button = &button;
    toggle.tex1 = on;
    toggle.tex2 = off;
    toggle.butchange = "guidelinesbut";
    step();
    EXPECT_EQ(toggle.texcount, 0); // a stored 2 reads as off
    EXPECT_EQ(image.sprite, off);
    const int stored[] = {1, 2, 1};
    const std::shared_ptr<Texture> shown[] = {on, off, on};
    for (int i = 0; i < 3; ++i) {
        toggle.buttonclick();
        EXPECT_EQ(PlayerPrefs::GetInt("guidelinesbut"), stored[i]);
        // The press stores at once; the picture is checked after a frame has run.
        step();
        EXPECT_EQ(image.sprite, shown[i]) << "press " << i + 1;
    }
}

// Trace: the stored 1 gives select 1, a press stores 2, the next frame turns select to 0, and the
// press after it stores 1. The step between the presses is needed for that wrap.
TEST_F(LevelOptionsTest, TheAutoplayToggleCountsFromTheStoreAndWrapsTwoToZero) {
    PlayerPrefs::SetInt("autoplay", 1);
    auto& a = add<game::autoplaycontroller>();
    step();
    EXPECT_EQ(a.select, 1);
    a.autoplayselect();
    EXPECT_EQ(PlayerPrefs::GetInt("autoplay"), 2);
    step();
    EXPECT_EQ(a.select, 0);
    a.autoplayselect();
    EXPECT_EQ(PlayerPrefs::GetInt("autoplay"), 1);
}

} // namespace lr::test
