// The settings screen's volume control: steps of `step` kept within 0..1 on whole percent,
// stored under its key and shown on its label.
#include "frontend_fixture.h"
#include "game/frontend/volume_setting.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
using game::VolumeSetting;

using VolumeSettingTest = FrontendFixture;

TEST_F(VolumeSettingTest, StepsAreStoredWithinZeroAndOneAndShownOnTheLabel) {
    PlayerPrefs::DeleteAll();
    auto& label = scene().createObject("Label").addComponent<Text>();
    auto& music = add<VolumeSetting>();
    music.key = "MusicVolume", music.caption = "Music", music.label = &label;
    step();
    EXPECT_EQ(label.text, "Music 100%"); // nothing stored yet: full volume

    music.louder();
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", -1), 1.0f);
    for (int i = 0; i < 3; ++i)
        music.quieter();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", -1), 0.7f);
    EXPECT_EQ(label.text, "Music 70%");
    for (int i = 0; i < 12; ++i)
        music.quieter();
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_EQ(label.text, "Music 0%");
    EXPECT_FALSE(PlayerPrefs::HasKey("MasterVolume"));
}

TEST_F(VolumeSettingTest, AStoredValueOutOfRangeCountsAsItsNearestEnd) {
    PlayerPrefs::SetFloat("MasterVolume", 7.5f);
    auto& label = scene().createObject("Label").addComponent<Text>();
    auto& master = add<VolumeSetting>();
    master.label = &label;
    step();
    EXPECT_EQ(label.text, "Volume 100%");
    master.quieter();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MasterVolume"), 0.9f);
}

} // namespace lr::test
