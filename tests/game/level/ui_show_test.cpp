// The results panel: what it shows for what the store holds, and that it reads the store once.
#include <optional>

#include "game/level/ui_show.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
using game::UIShow;

// panel() fills the crown pointers and label_ with objects of the current scene, and shown() and
// activeCrowns() read through them. Call panel() first, and again after each setScene, or they
// point at nothing or at the earlier scene's objects.
class UIShowTest : public EngineFixture {
  protected:
    // A panel for level 8 with a label and three crown pictures that start inactive.
    UIShow& panel(bool withText = true, bool withCrowns = true) {
        GameObject& label = scene().createObject("Label");
        Text& text = label.addComponent<Text>();
        text.text = "unset";
        // Looping over the addresses of the members lets one body fill the three of them.
        for (GameObject** crown : {&crown1, &crown2, &crown3}) {
            *crown = &scene().createObject("Crown");
            (*crown)->SetActive(false);
        }
        GameObject& holder = scene().createObject("Results");
        UIShow& show = holder.addComponent<UIShow>();
        show.LevelID = 8;
        if (withText) show.percentageText = &text;
        if (withCrowns) {
            show.Crown1 = crown1;
            show.Crown2 = crown2;
            show.Crown3 = crown3;
        }
        // Kept even when the text is not linked, so a test can see that an unlinked label still
        // says "unset".
        label_ = &text;
        return show;
    }
    std::string shown() const { return label_->text; }
    std::string activeCrowns() const {
        std::string s;
        for (GameObject* c : {crown1, crown2, crown3})
            s += c->activeSelf() ? '1' : '0';
        return s;
    }

    GameObject* crown1 = nullptr;
    GameObject* crown2 = nullptr;
    GameObject* crown3 = nullptr;
    Text* label_ = nullptr;
};

// An empty optional means the key is not written at all, which is a different case from a stored
// 0.
struct StoredCase {
    std::optional<float> percentage;
    std::optional<int> crowns;
    const char* text;
    const char* crownsOn; // Crown1, Crown2, Crown3
};

TEST_F(UIShowTest, ShowsTheStoredBestAsAWholeNumberAndOnlyThePictureForTheExactCount) {
    const StoredCase cases[] = {
        {{}, {}, "0", "000"}, // a fresh install
        {99.6f, 1, "100", "100"}, {45.2f, 2, "45", "010"},
        {100, 3, "100", "001"},   {12.5f, 4, "13", "000"}, // halves round away from zero; no picture for 4
        {0.4f, -1, "0", "000"},   {-0.4f, 0, "0", "000"},  // never "-0"
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " " << c.crownsOn);
        // Without this, the keys of the case before would still be there for a case that stores
        // nothing.
        PlayerPrefs::DeleteAll();
        if (c.percentage) PlayerPrefs::SetFloat("Percentage8", *c.percentage);
        if (c.crowns) PlayerPrefs::SetInt("Crowns8", *c.crowns);
        // "Percentage80" begins with "Percentage8", so a panel that matched keys loosely would
        // show 77 and the third crown.
        PlayerPrefs::SetFloat("Percentage80", 77); // another level's key
        PlayerPrefs::SetInt("Crowns80", 3);
        // A new scene for each case, so a crown switched on by the last one cannot count here.
        engine->setScene(std::make_unique<Scene>("results", 4));
        UIShow& show = panel();
        step();
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(activeCrowns(), c.crownsOn);
        // The count is kept as stored even when no picture fits it: 4 and -1 come back unchanged
        // beside "000".
        EXPECT_EQ(show.lastCrowns, c.crowns.value_or(0));
    }
}

TEST_F(UIShowTest, ReadsTheStoreOnlyAtStartAndNeverSwitchesAPictureOff) {
    PlayerPrefs::SetFloat("Percentage8", 30);
    PlayerPrefs::SetInt("Crowns8", 1);
    PlayerPrefs::SetInt("Gems8", 5);
    UIShow& show = panel();
    step();
    EXPECT_EQ(show.lastGems, 5);
    // The first step has already read the store, so these new values must not reach the label or
    // the crowns in the three frames that follow.
    PlayerPrefs::SetFloat("Percentage8", 90);
    PlayerPrefs::SetInt("Crowns8", 2);
    step(3);
    EXPECT_EQ(shown(), "30");
    EXPECT_EQ(activeCrowns(), "100");

    show.lastCrowns = 2; // as a watch or a call might set it
    // The pictures follow lastCrowns on later frames too: 2 switches on Crown2, and Crown1 keeps
    // its state, hence "110".
    step();
    EXPECT_EQ(activeCrowns(), "110") << "the picture for 1 stays on";
}

TEST_F(UIShowTest, SkipsWhatIsNotLinked) {
    PlayerPrefs::SetFloat("Percentage8", 64);
    PlayerPrefs::SetInt("Crowns8", 2);
    panel(false, true);
    step();
    EXPECT_EQ(shown(), "unset");
    EXPECT_EQ(activeCrowns(), "010");

    engine->setScene(std::make_unique<Scene>("results", 4));
    UIShow& show = panel(true, false);
    // panel() makes the crowns even when it does not link them, so crown3 is there to link. The
    // stored count is 2, whose picture is missing, and the linked third one must not stand in for
    // it.
    show.Crown3 = crown3; // only one picture linked
    step();
    EXPECT_EQ(shown(), "64");
    EXPECT_EQ(activeCrowns(), "000");
}

} // namespace lr::test
