// The display settings menu: what each button asks of the platform.
#include "frontend_fixture.h"
#include "game/frontend/display_settings.h"
#include "platform/runtime/application.h"
#include "platform/scene/operations.h"

namespace lr::test {
using game::settingmenu;

class DisplaySettingsTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        menu = &add<settingmenu>("Display");
        step();
    }
    // The last size asked of the platform, as asked.
    std::string asked() const {
        const auto& r = Screen::lastRequest();
        if (!r) return "nothing";
        return std::to_string(r->width) + "x" + std::to_string(r->height) +
               (r->fullScreen ? " full" : " window");
    }
    // What a button bound to the operation does.
    void press(const std::string& op, std::vector<std::string> args = {}) {
        callOperation(scene(), "/Display", "settingmenu." + op, args);
    }
    settingmenu* menu = nullptr;
};

TEST_F(DisplaySettingsTest, EachSizeButtonAsksForItsSizeInTheFormPhoneModeChooses) {
    struct Case {
        const char* op;
        const char* window;
        const char* phone;
    };
    const Case cases[] = {
        {"VeryTooSmall", "320x180 window", "180x320 window"},
        {"VerySmall", "640x360 window", "360x640 window"},
        {"TooSmall", "960x540 window", "540x960 window"},
        {"Small", "1280x720 window", "720x1280 window"},
        {"Big", "1366x768 window", "768x1366 window"},
        {"VeryBig", "1920x1080 window", "1080x1920 window"},
    };
    for (const Case& c : cases) {
        press("PhoneModeChanging", {"false"});
        press(c.op);
        EXPECT_EQ(asked(), c.window);
        press("PhoneModeChanging", {"true"});
        EXPECT_EQ(asked(), c.window) << "changing the mode applies no size";
        press(c.op);
        EXPECT_EQ(asked(), c.phone);
    }
}

TEST_F(DisplaySettingsTest, ASizeButtonPassesTheFullScreenStateOfThisFramesStep) {
    menu->VeryBig();
    EXPECT_EQ(asked(), "1920x1080 window");
    menu->SwitchWindowsMode();
    EXPECT_TRUE(Screen::fullScreen());
    menu->Small(); // same frame: the mirror still says window
    EXPECT_EQ(asked(), "1280x720 window");
    menu->SwitchWindowsMode();
    step();
    menu->VeryBig();
    EXPECT_EQ(asked(), "1920x1080 full");
}

// The phone preview is a portrait window, whatever the mode; the largest size is full screen.
TEST_F(DisplaySettingsTest, ThePhonePreviewIsAPortraitWindowAndTheLargestSizeFullScreen) {
    menu->SwitchWindowsMode();
    step();
    menu->PhoneTryin();
    EXPECT_EQ(asked(), "360x640 window");
    step();
    menu->AsPCRes();
    EXPECT_EQ(asked(), "99999x9999 full");
    // The screen itself is clamped to the display (1920 x 1080 headless).
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Screen::fullScreen());
}

TEST_F(DisplaySettingsTest, QualityButtonsAndTheSkinChoice) {
    const std::pair<const char*, int> buttons[] = {{"QualitySettingsUlt", 5},
                                                   {"QualitySettingsLow", 0},
                                                   {"QualitySettingsMed", 1},
                                                   {"QualitySettingsHig", 3}};
    for (auto [op, level] : buttons) {
        press(op);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level) << op;
    }
    std::string before = asked();
    press("SkinToSort", {"3"});
    press("NormalSkin");
    press("HeadphoneSkin");
    EXPECT_EQ(PlayerPrefs::GetInt("LineSkin", -1), 3);
    EXPECT_EQ(asked(), before);
}

// The six steps of the settings panel, stored as the panel stores them; a step it has not is ignored.
TEST_F(DisplaySettingsTest, AQualityStepIsTheSettingsPanelsStep) {
    const std::pair<int, int> steps[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}};
    for (auto [step, level] : steps) {
        press("QualityStep", {std::to_string(step)});
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level) << step;
        EXPECT_EQ(PlayerPrefs::GetInt("qua"), step);
    }
    press("QualityStep", {"7"});
    EXPECT_EQ(PlayerPrefs::GetInt("qua"), 6);
}

} // namespace lr::test
