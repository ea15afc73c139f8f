// The display settings menu: what each button asks of the platform.
#include "frontend_fixture.h"
#include "game/frontend/display_settings.h"
#include "platform/app/application.h"

namespace lr::test {
using game::settingmenu;

class DisplaySettingsTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        menu = &add<settingmenu>("Display");
        step();
    }
    std::string asked() const {
        return std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
               (Screen::fullScreen() ? " full" : " window");
    }
    settingmenu* menu = nullptr;
};

TEST_F(DisplaySettingsTest, EachSizeButtonAsksForItsSizeInTheFormPhoneModeChooses) {
    using Op = void (settingmenu::*)();
    struct Case {
        Op op;
        const char* window;
        const char* phone;
    };
    const Case cases[] = {
        {&settingmenu::VeryTooSmall, "320x180 window", "180x320 window"},
        {&settingmenu::VerySmall, "640x360 window", "360x640 window"},
        {&settingmenu::TooSmall, "960x540 window", "540x960 window"},
        {&settingmenu::Small, "1280x720 window", "720x1280 window"},
        {&settingmenu::Big, "1366x768 window", "768x1366 window"},
        {&settingmenu::VeryBig, "1920x1080 window", "1080x1920 window"},
    };
    for (const Case& c : cases) {
        menu->PhoneModeChanging(false);
        (menu->*c.op)();
        EXPECT_EQ(asked(), c.window);
        menu->PhoneModeChanging(true);
        EXPECT_EQ(asked(), c.window) << "changing the mode applies no size";
        (menu->*c.op)();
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

TEST_F(DisplaySettingsTest, ThePhonePreviewAndTheLargestSizeAlwaysAskForFullScreen) {
    menu->PhoneModeChanging(true);
    menu->PhoneTryin();
    EXPECT_EQ(asked(), "360x640 full");
    step();
    menu->AsPCRes();
    EXPECT_TRUE(Screen::fullScreen());
}

TEST_F(DisplaySettingsTest, QualityButtonsAndTheSkinChoice) {
    const std::pair<void (settingmenu::*)(), int> buttons[] = {{&settingmenu::QualitySettingsUlt, 5},
                                                               {&settingmenu::QualitySettingsLow, 0},
                                                               {&settingmenu::QualitySettingsMed, 1},
                                                               {&settingmenu::QualitySettingsHig, 3}};
    for (auto [op, level] : buttons) {
        (menu->*op)();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    }
    std::string before = asked();
    menu->SkinToSort(3);
    menu->NormalSkin();
    menu->HeadphoneSkin();
    EXPECT_EQ(PlayerPrefs::GetInt("LineSkin", -1), 3);
    EXPECT_EQ(asked(), before);
}

} // namespace lr::test
