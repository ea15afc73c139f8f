// The cube energy: the refill countdown and its labels, spends, caps, the stored count, and the
// process-wide count that the next scene sees.
#include "game/classic/cube_energy.h"
#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

using game::cubebar;

// Runs the energy bar in small scenes and compares its static count, its countdown label and the
// number kept in PlayerPrefs. Tests store a count before loading, because the bar takes its count
// from the store when its scene starts. The text in barFields lands inside the bar's braces and so
// must begin with a comma, while more follows the object list and must hold whole indented
// entries.
std::string barYaml(const std::string& barFields = {}, const std::string& more = {}) {
    return R"(name: bar
objects:
  - {name: Left, components: [{type: Text, text: left}]}
  - {name: Wait, components: [{type: Text, text: untouched}]}
  - {name: Bar, components: [{type: cubebar, left: /Left, wait: /Wait)" +
           barFields + "}]}\n" + more;
}

class CubeEnergyTest : public EngineFixture {
  protected:
    std::string waitText() { return scene().find("/Wait")->getComponent<Text>()->text; }
    // The default of -100 is stored by no test here, so a missing key cannot pass for a stored 0
    // or -1.
    int stored() { return PlayerPrefs::GetInt(game::keys::cube, -100); }
    // Counts in frames of 1/60 second; adding 0.5 rounds to the nearest frame, so 14.5 seconds
    // become 870.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(CubeEnergyTest, FullCountStartsNoCountdown) {
    PlayerPrefs::SetInt(game::keys::cube, 20);
    load(barYaml());
    seconds(3);
    EXPECT_EQ(cubebar::cube, 20);
    EXPECT_EQ(waitText(), "untouched");
    EXPECT_EQ(scene().find("/Left")->getComponent<Text>()->text, "20");
}

TEST_F(CubeEnergyTest, CountdownShowsNineteenLabelsAndAddsACubeAfter19Seconds) {
    PlayerPrefs::SetInt(game::keys::cube, 18);
    load(barYaml());
    step();
    std::vector<std::string> seen{waitText()};
    // Twenty seconds outlast the 19 of the first countdown, so the list ends with the first label
    // of the second one.
    for (int f = 0; f < 20 * 60; ++f) {
        step();
        // Records a label when it changes and skips empty text, so each shown label is listed
        // once.
        if (!waitText().empty() && waitText() != seen.back()) seen.push_back(waitText());
    }
    std::vector<std::string> expected{"00:19", "00:18", "00:17", "00:16", "00:15", "00:14", "00:13",
                                      "00:12", "00:11", "00:10", "00:09", "00:08", "00:07", "00:06",
                                      "00:05", "00:03", "00:02", "00:01", "00:00", "00:19"};
    EXPECT_EQ(seen, expected) << "no 00:04; a second countdown follows while below 20";
    EXPECT_EQ(cubebar::cube, 19);
    EXPECT_EQ(stored(), 19);
}

TEST_F(CubeEnergyTest, ASpendDuringACountdownStartsASecondOneAndBothAdd) {
    PlayerPrefs::SetInt(game::keys::cube, 10);
    load(barYaml("", "  - {name: Spender, components: [{type: cubebarcon}]}\n"));
    // The first countdown started at load and ends near 19 seconds. The press at 5 seconds starts
    // another that ends near 24, so the checks at 19.5 and 24.5 seconds each find one more cube.
    seconds(5);
    InputFrame tap;
    tap.pointerDown = true;
    engine->frame(1.0f / 60.0f, tap);
    EXPECT_EQ(cubebar::cube, 9);
    EXPECT_EQ(stored(), 9);
    engine->frame(1.0f / 60.0f, tap);
    EXPECT_EQ(cubebar::cube, 9) << "only the first press costs";
    seconds(14.5f);
    EXPECT_EQ(cubebar::cube, 10) << "the first countdown's cube";
    seconds(5);
    EXPECT_EQ(cubebar::cube, 11) << "the second countdown's cube";
}

// The limits are tested against exact values: -1 is raised to 0 and 21 lowered to 20, while 22
// passes through unchanged.
TEST_F(CubeEnergyTest, CapsAndNegativeCounts) {
    PlayerPrefs::SetInt(game::keys::cube, -1);
    load(barYaml());
    step();
    EXPECT_EQ(cubebar::cube, 0) << "-1 read back, raised in the same frame step";
    EXPECT_EQ(stored(), -1) << "the store keeps -1 until the next store";
    cubebar::cube = 21;
    step();
    EXPECT_EQ(cubebar::cube, 20);
    cubebar::cube = 22;
    step();
    EXPECT_EQ(cubebar::cube, 22) << "only 21 is capped";
}

TEST_F(CubeEnergyTest, ResetHoldsTheStoredCountAtSetEveryFrame) {
    PlayerPrefs::SetInt(game::keys::cube, 3);
    load(barYaml(", reset: true, set: 7"));
    step();
    // The running count is 20 while the store holds 7, so with reset the two are separate numbers
    // and the stored 3 is overwritten.
    EXPECT_EQ(cubebar::cube, 20);
    EXPECT_EQ(stored(), 7);
    scene().find("/Bar")->getComponent<cubebar>()->areset();
    EXPECT_EQ(cubebar::cube, 19);
    EXPECT_FALSE(cubebar::manus);
    step();
    EXPECT_EQ(stored(), 7);
}

TEST_F(CubeEnergyTest, CountOutlivesTheSceneButItsCountdownsDoNot) {
    PlayerPrefs::SetInt(game::keys::cube, 5);
    load(barYaml());
    seconds(10);
    load("name: other\nobjects: [{name: Nothing}]\n");
    // Together with the 10 seconds before the change of scene this makes 25, more than the 19 a
    // countdown needs, so one that had survived would have added a cube.
    seconds(15);
    EXPECT_EQ(cubebar::cube, 5) << "the countdown ended with its scene";
    EXPECT_EQ(stored(), 5);
    load("name: gift\nobjects: [{name: Gift, components: [{type: cubefirst}]}]\n");
    step();
    EXPECT_EQ(cubebar::cube, 20);
    EXPECT_EQ(stored(), 20);
}

} // namespace
} // namespace lr::test
