// The settings panel's language and quality buttons and the level's autoplay notice.
#include "frontend_fixture.h"
#include "game/frontend/language_settings.h"
#include "game/frontend/menu_texts.h"
#include "platform/runtime/application.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
using game::languagesettings;

// The three Text pointers are null until menu() has run, so a test calls menu() before it reads a
// label. They only point at components that belong to the scene.
class LanguageSettingsTest : public FrontendFixture {
  protected:
    // A menu with a label for the heading, the quality and the language, each starting "scene".
    languagesettings& menu() {
        auto& m = add<languagesettings>("Settings");
        // Each pass makes one label and stores its address twice, in the component's field and in
        // the fixture's pointer, so that the test reads the very Text the component writes. Only
        // the first pair spells out its type; the other two take it from there.
        for (auto [field, label] :
             {std::pair{&m.journey, &journey}, {&m.quality, &quality}, {&m.language, &language}}) {
            *label = &scene().createObject("Label").addComponent<Text>();
            (*label)->text = "scene";
            *field = *label;
        }
        return m;
    }
    Text* journey = nullptr;
    Text* quality = nullptr;
    Text* language = nullptr;
};

TEST_F(LanguageSettingsTest, PressesCycleFromEnglishLabelThroughEveryLanguageAndBackToThai) {
    languagesettings& m = menu();
    step();
    EXPECT_EQ(journey->text, "scene"); // nothing chosen: the scene's own texts
    EXPECT_EQ(language->text, "scene");
    struct Stage {
        int stored;
        const char* journey;
        const char* language;
    };
    const Stage stages[] = {
        {1, "scene", "Language : Eng"}, // the language label only
        {2, "การเดินทาง", "ภาษา : TH"},    {3, "HÀNH TRÌNH", "Ngôn Ngữ : VN"},
        {4, "旅程", "语言 : CN"},         {5, "Petualangan", "Bahasa : Indo"},
        {6, "JOURNEY", "Language : Eng"}, {2, "การเดินทาง", "ภาษา : TH"}, // a press at 6 goes on to Thai
    };
    // The store is read before the step, so the press itself must write it, while the labels are
    // read only after a frame has run.
    for (const Stage& s : stages) {
        m.Lanbutton();
        EXPECT_EQ(PlayerPrefs::GetInt("language"), s.stored);
        step();
        EXPECT_EQ(journey->text, s.journey) << "stored " << s.stored;
        EXPECT_EQ(language->text, s.language) << "stored " << s.stored;
    }
    // Frames without a press must leave the stored choice alone.
    step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("language"), 2);
}

TEST_F(LanguageSettingsTest, StoredEnglishStaysSixWhileTheFrameLeavesTheButtonAtOne) {
    // Stored before the component exists, so its first frame already finds a 6. The frames may not
    // write their own 1 back; a button standing at 1 agrees with the cycle above, where a press at
    // 6 stores 2.
    PlayerPrefs::SetInt("language", 6);
    menu();
    step(2);
    EXPECT_EQ(journey->text, "JOURNEY");
    EXPECT_EQ(PlayerPrefs::GetInt("language"), 6);
    EXPECT_EQ(languagesettings::lan, 1);
}

TEST_F(LanguageSettingsTest, QualityStepsApplyTheirLevelAndNameAndSevenWrapsToVeryLow) {
    PlayerPrefs::SetInt("language", 4);
    PlayerPrefs::SetInt("qua", 6);
    languagesettings& m = menu();
    step();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4); // Ultra shares level 4
    EXPECT_EQ(quality->text, "品质 : 超");
    // Level 5 is a marker set by hand: step 6 gave level 4 and the wrapped step gives 0, so a 5
    // that survives the next frame shows that nothing was applied.
    QualitySettings::SetQualityLevel(5);
    m.quabutton(); // stores 7
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("qua"), 7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "7 applies nothing in its first frame";
    // The second frame after the press takes the 7 as step one: level 0 and its name.
    step();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(quality->text, "品质 : 很低");
}

// Two frames are run because a stored 7 takes effect only in the second; with no key neither frame
// may store a step or change the level.
TEST_F(LanguageSettingsTest, AFreshInstallAppliesNoStepAndDrawsAtMedium) {
    menu();
    step();
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("qua"), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(LanguageSettingsTest, AStoredSevenIsReadBackAsStepOneFromTheSecondFrame) {
    PlayerPrefs::SetInt("qua", 7);
    PlayerPrefs::SetInt("language", 5);
    menu();
    step();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2); // a new player's level: Medium
    // In the first frame 7 has no name yet, so the label is the bare prefix.
    EXPECT_EQ(quality->text, "Kualitas : ");
    step();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(quality->text, "Kualitas : Sangat Rendah");
}

TEST_F(LanguageSettingsTest, WithTheEnglishLabelOnlyTheQualityLabelKeepsItsLastText) {
    PlayerPrefs::SetInt("qua", 3);
    PlayerPrefs::SetInt("language", 3);
    languagesettings& m = menu();
    step();
    EXPECT_EQ(quality->text, "Chất Lượng : Trung Bình");
    // Written straight to the store, without a press: the component picks the language up in its
    // next frame, as the English qtext shows.
    PlayerPrefs::SetInt("language", 1);
    step();
    EXPECT_EQ(quality->text, "Chất Lượng : Trung Bình");
    EXPECT_EQ(m.qtext, "Medium"); // English, though not shown
}

TEST_F(LanguageSettingsTest, TheAutoplayNoticeFollowsTheLanguageAndWhetherItWorks) {
    struct Case {
        int lan;
        bool work;
        const char* text;
    };
    const Case cases[] = {{0, true, "scene"},
                          {1, true, "scene"},
                          {2, true, "ออโต้เพลย์ \n กำลังทำงาน"},
                          {3, false, "Tự động phát không hoạt động \n Xin lỗi về điều đó"},
                          {6, false, "Autoplay doesn't work \n Sorry about that"},
                          {7, true, "scene"}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("language", c.lan);
        // Each case gets a new scene, so its label starts as "scene" and the previous case's
        // notice is no longer there. Languages 0, 1 and 7 leave that text standing.
        engine->setScene(std::make_unique<Scene>("level", 7));
        Text& label = scene().createObject("Notice").addComponent<Text>();
        label.text = "scene";
        auto& notice = add<game::autoplaylan>();
        notice.autoplay = &label;
        notice.work = c.work;
        step();
        EXPECT_EQ(label.text, c.text) << "language " << c.lan;
    }
}

TEST_F(LanguageSettingsTest, TheTablesHoldTheirTextsByteForByte) {
    // Thai with combining marks and Vietnamese with stacked diacritics, as UTF-8 bytes.
    EXPECT_EQ(game::menuTexts(2)->settings,
              "\xe0\xb8\x81\xe0\xb8\xb2\xe0\xb8\xa3\xe0\xb8\x95\xe0\xb8\xb1\xe0\xb9\x89"
              "\xe0\xb8\x87\xe0\xb8\x84\xe0\xb9\x88\xe0\xb8\xb2");
    EXPECT_EQ(game::menuTexts(3)->language, "Ng\xc3\xb4n Ng\xe1\xbb\xaf : ");
    EXPECT_EQ(game::menuTexts(4)->ays,
              "\xe6\x82\xa8\xe7\xa1\xae\xe5\xae\x9a\xe8\xa6\x81\xe9\x80\x80\xe5\x87\xba\xe6\xb8"
              "\xb8\xe6\x88\x8f\xe5\x90\x97\xef\xbc\x9f");
    for (int lan = 2; lan <= 6; ++lan)
        EXPECT_EQ(game::menuTexts(lan)->language, game::languageLabel(lan)->prefix);
    // Language 1 has no table, which fits the cycle above: it changes the language label and
    // leaves the heading as the scene has it.
    EXPECT_EQ(game::menuTexts(1), nullptr);
    // The quality step comes first and the language second: step 6 in Thai, then step 3 in
    // Indonesian.
    EXPECT_EQ(game::qualityName(6, 2), "อันตร้า");
    EXPECT_EQ(game::qualityName(3, 5), "Normal");
}

// No frame is run: the presses count at once. HasKey tells an absent key from a stored 0, so
// neither press may write the keys that languagesettings uses.
TEST_F(LanguageSettingsTest, TheOlderButtonsOnlyCountTheirOwnValues) {
    add<game::Language>().Lanbutton();
    add<game::qualitysettings>().quabutton();
    EXPECT_EQ(game::Language::lan, 2);
    EXPECT_EQ(game::qualitysettings::qua, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    EXPECT_FALSE(PlayerPrefs::HasKey("qua"));
}

} // namespace lr::test
