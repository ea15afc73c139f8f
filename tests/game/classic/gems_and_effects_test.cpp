// Gems and their counter, the percentage label, and the bloom and glitch zones with the
// effect values they drive, which outlive the scene until an effect starts again.
#include "game/classic/gems_and_effects.h"
#include "platform/core/log.h"
#include "platform/render/post_effects.h"
#include "platform/runner/watch.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

using game::gem;

// Moves bodies into gems and effect zones and reads the results from static values: the gem count
// and the bloom and glitch strengths. Because these are static they carry over from one scene to
// the next, until a gemcon or an effect component starts and sets them again. Tests therefore run
// a frame after loading before they write such a value or trigger a zone. The percentage label is
// tested both as a plain function and in a scene with a song.
class GemsAndEffectsTest : public EngineFixture {};

TEST_F(GemsAndEffectsTest, GemCountsOnceEvenWhenTwoContactsReachItInOneStepAndOnlyWhenTaggedGem) {
    load(R"(name: gems
objects:
  - {name: Label, components: [{type: Text}]}
  - {name: Counter, components: [{type: gemcon, score: /Label, score2: /Label}]}
  - {name: Gem, tag: gem, position: [0, 0, 0], components: [{type: BoxCollider, isTrigger: true}, {type: gem}]}
  - {name: Fake, tag: Untagged, position: [10, 0, 0], components: [{type: BoxCollider, isTrigger: true}, {type: gem}]}
  - {name: A, position: [0, 30, 0], components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]}
  - {name: B, position: [5, 30, 0], components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]}
)");
    // A leftover from an earlier scene, written before the first frame so that the reset in
    // gemcon's start becomes visible.
    gem::scoreint = 9;
    step();
    EXPECT_EQ(gem::scoreint, 0) << "gemcon's start";
    // A and B waited 30 units up, without gravity. Moved to either side of the gem's centre
    // between two frames, they both overlap it in the same physics step.
    scene().find("/A")->transform().setPosition({0, 0, 0.2f});
    scene().find("/B")->transform().setPosition({0, 0, -0.2f});
    step(2);
    EXPECT_EQ(gem::scoreint, 1) << "two bodies in one step, before its removal at the frame's end";
    EXPECT_EQ(scene().find("/Gem"), nullptr);
    EXPECT_EQ(scene().find("/Label")->getComponent<Text>()->text, "1");
    scene().find("/A")->transform().setPosition({10, 0, 0});
    step(2);
    EXPECT_EQ(gem::scoreint, 1);
    EXPECT_NE(scene().find("/Fake"), nullptr);
    load("name: plain\nobjects: [{name: Nothing}]\n");
    step();
    EXPECT_EQ(gem::scoreint, 1) << "a scene without gemcon keeps the count";
}

TEST(PercentText, RoundsHalvesAwayFromZeroAndCopesWithNoLength) {
    struct Case {
        float time, length;
        const char* text;
    };
    // 1 of 200 is exactly 0.5 percent and goes up to 1, where rounding halves to even would give
    // 0. 0.99 of 200 is 0.495 percent and goes down. A length of 0 must give 0% and not a division
    // by zero.
    for (Case c : {Case{30, 120, "25%"}, Case{1, 200, "1%"}, Case{0.99f, 200, "0%"}, Case{120, 120, "100%"},
                   Case{5, 0, "0%"}})
        EXPECT_EQ(game::percentText(c.time, c.length), c.text) << c.time << " of " << c.length;
}

TEST_F(GemsAndEffectsTest, PercentLabelFollowsTheSong) {
    load(R"(name: song
assets: {clips: {song: {silent: 120}}}
objects:
  - {name: Song, components: [{type: AudioSource, clip: song}]}
  - {name: Label, components: [{type: Text}]}
  - {name: Perc, components: [{type: perc_calc, _audio: /Song, DisplayUI: /Label}]}
)");
    // 30 seconds of frames against a silent clip of 120 seconds: 30 / 120 is 25%.
    step(30 * 60);
    EXPECT_EQ(scene().find("/Label")->getComponent<Text>()->text, "25%");
}

// The text in fields goes inside the zone's braces, so it is either empty or begins with a comma.
// The bloom zone sits at the origin, the glitch zone 10 units up, and the Player body waits at 30,
// clear of both.
std::string bloomYaml(const std::string& fields) {
    return R"(name: bloom
objects:
  - {name: Cam, components: [{type: Camera}, {type: BloomEffect}, {type: GlitchEffect}]}
  - {name: Zone, components: [{type: BoxCollider, isTrigger: true}, {type: bloomcontroller)" +
           fields + R"(}]}
  - {name: Glitch, position: [0, 10, 0], components: [{type: BoxCollider, isTrigger: true}, {type: glitch}]}
  - {name: Body, tag: Player, position: [0, 30, 0], components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]}
)";
}

class BloomTest : public GemsAndEffectsTest {
  protected:
    // Two frames are enough for the contact and the first step of the ramp, so callers can check
    // the value at once.
    void enter(Vector3 at) {
        scene().find("/Body")->transform().setPosition(at);
        step(2);
    }
    int logged(const char* text) {
        int n = 0;
        // Compares whole texts; each match adds 1, as a bool converts to 0 or 1.
        for (const LogEntry& e : Log::history())
            n += e.text == text;
        return n;
    }
};

TEST_F(BloomTest, RampStopsOnTheFirstFramePastTheTarget) {
    load(bloomYaml(", wutdouwanttohave: 1.6, lerpTime: 0.6, plus: true"));
    step();
    // Written after the first frame, because the effect's start sets the value to 1.5 and would
    // overwrite it.
    BloomEffect::staticfloat = 1.0f; // left by another zone
    enter({0, 0, 0});
    // Each frame adds 0.6 / 60 = 0.01, so going from 1.0 to past 1.6 takes about 60 frames. The
    // limit of 200 ends the loop if the ramp gets stuck.
    for (int i = 0; i < 200 && BloomEffect::staticfloat <= 1.6f; ++i)
        step();
    float end = BloomEffect::staticfloat;
    EXPECT_GT(end, 1.6f);
    EXPECT_LE(end, 1.6f + 0.6f / 60 + 1e-5f) << "at most one frame's step past";
    step(10);
    EXPECT_EQ(BloomEffect::staticfloat, end);
    EXPECT_EQ(scene().find("/Cam")->getComponent<BloomEffect>()->threshold, end)
        << "the effect copies it every frame";
}

TEST_F(BloomTest, ZoneAlreadyPastItsTargetStopsAfterOneStep) {
    load(bloomYaml(", wutdouwanttohave: 1, lerpTime: 0.6, plus: true"));
    step();
    enter({0, 0, 0});
    // The ramp adds first and compares afterwards: 1.5 becomes 1.51, which is beyond the target of
    // 1, and the ramp ends there.
    EXPECT_NEAR(BloomEffect::staticfloat, 1.5f + 0.6f / 60, 1e-5f);
    step(5);
    EXPECT_NEAR(BloomEffect::staticfloat, 1.5f + 0.6f / 60, 1e-5f);
}

TEST_F(BloomTest, BothDirectionsCancelOutAndSayNope) {
    load(bloomYaml(", wutdouwanttohave: 99, lerpTime: 1, plus: true, minus: true"));
    step();
    // Drops messages logged while loading, so the counts below belong to this one contact.
    Log::clearHistory();
    enter({0, 0, 0});
    step(3);
    // Each frame would add 1 / 60 and take it away again. The value ends near 1.5, below 99, which
    // the downward check counts as having passed the target, so the ramp finishes at once.
    EXPECT_NEAR(BloomEffect::staticfloat, 1.5f, 1e-5f);
    EXPECT_EQ(logged("Nope..."), 1) << "the step down always passes a target the step up did not";
    EXPECT_EQ(logged("finish"), 1);
}

TEST_F(BloomTest, ZoneWithNoDirectionRunsForEverChangingNothing) {
    load(bloomYaml(", wutdouwanttohave: 2"));
    step();
    enter({0, 0, 0});
    step(30);
    EXPECT_EQ(BloomEffect::staticfloat, 1.5f);
    // Reads the flag through the type's field description. It is still set after 30 frames, so
    // with neither plus nor minus no check ends the run.
    EXPECT_EQ(toJson(scene().find("/Zone")->getComponent<game::bloomcontroller>()->type().field("hited")->get(
                  *scene().find("/Zone")->getComponent<game::bloomcontroller>())),
              "true");
}

TEST_F(BloomTest, EffectsKeepTheirValuesUntilAnEffectStartsAgain) {
    // At 6 / 60 = 0.1 per frame the way from 1.5 to 3 takes 15 frames. The two enter calls run
    // four, so the next scene is loaded in mid-ramp, and an unchanged value afterwards also shows
    // that the ramp ended with its scene.
    load(bloomYaml(", wutdouwanttohave: 3, lerpTime: 6, plus: true"));
    step();
    enter({0, 0, 0});
    enter({0, 10, 0});
    EXPECT_EQ(GlitchEffect::intensity, 0);
    EXPECT_EQ(GlitchEffect::flipIntensity, 0);
    EXPECT_EQ(GlitchEffect::colorIntensity, 0);
    float ramped = BloomEffect::staticfloat;
    EXPECT_GT(ramped, 1.5f);
    load("name: plain\nobjects: [{name: Nothing}]\n");
    step();
    EXPECT_EQ(BloomEffect::staticfloat, ramped) << "a scene without the effects keeps them";
    EXPECT_EQ(GlitchEffect::intensity, 0);
    load(bloomYaml(""));
    step();
    EXPECT_EQ(BloomEffect::staticfloat, 1.5f) << "a scene carrying them sets them back";
    EXPECT_EQ(GlitchEffect::intensity, 0.5f);
    EXPECT_EQ(GlitchEffect::flipIntensity, 0.5f);
    EXPECT_EQ(GlitchEffect::colorIntensity, 0.5f);
}

} // namespace
} // namespace lr::test
