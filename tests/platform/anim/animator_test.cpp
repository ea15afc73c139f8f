// The animator: states read from scene-file lines, keys sampled per frame, playing by name,
// events that call operations, loops, and clear errors for bad lines.
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

class AnimatorTest : public EngineFixture {
  protected:
    // Both accessors look the object up on every call, so after a test loads a second scene they
    // give the new object.
    Animator& anim() { return *scene().find("/Thing")->getComponent<Animator>(); }
    Transform& thing() { return scene().find("/Thing")->transform(); }
    // The text is pasted into the YAML as it stands: each state line brings its own ten-space
    // indent and newline, and `more` adds whole objects at two spaces, after Thing.
    void loadStates(const std::string& states, const std::string& more = {}) {
        load("name: anim\nobjects:\n  - name: Thing\n    primitive: cube\n    components:\n      - type: "
             "Animator\n        states:\n" +
             states + more);
    }
};

TEST_F(AnimatorTest, KeysAreHeldBeforeAndAfterAndLinearBetween) {
    loadStates("          - grow scale 0.5=1,1,1 1.5=3,1,1\n          - grow position 0=0,0,0 1=0,2,0\n");
    step();
    anim().Play("grow");
    step(); // the state's first frame shows time 0
    EXPECT_EQ(thing().localScale(), (Vector3{1, 1, 1}));
    // Time is now 1 s. Scale is halfway between its keys at 0.5 and 1.5, so 1 + 2 * 0.5 = 2, while
    // position has reached its last key. The state still plays because its longest track ends at
    // 1.5 s.
    step(60);
    EXPECT_NEAR(thing().localScale().x, 2, 1e-3f);
    EXPECT_NEAR(thing().localPosition().y, 2, 1e-3f);
    EXPECT_TRUE(anim().isPlaying());
    step(60);
    EXPECT_NEAR(thing().localScale().x, 3, 1e-4f);
    EXPECT_FALSE(anim().isPlaying());
}

TEST_F(AnimatorTest, PlayingTheCurrentStateGoesOnAndAnotherStartsOver) {
    loadStates("          - out position 0=0,0,0 1=10,0,0\n          - in position 0=0,5,0 1=0,0,0\n");
    step();
    // The first step shows time 0 and the other 30 advance 0.5 s, giving x = 5. If each Play
    // restarted the state, x would stay at 0.
    for (int i = 0; i < 31; ++i) {
        anim().Play("out"); // as a line does in every running frame
        step();
    }
    EXPECT_NEAR(thing().localPosition().x, 5, 1e-3f);
    anim().Play("in");
    step();
    EXPECT_EQ(thing().localPosition(), (Vector3{0, 5, 0}));
    anim().Play("missing");
    EXPECT_EQ(anim().currentState(), "in") << "an unknown state is ignored";
}

TEST_F(AnimatorTest, ColourAndAlphaReachTheRendererWidgetOrCanvasGroup) {
    load(R"(name: anim
objects:
  - name: Thing
    primitive: cube
    components:
      - {type: Animator, defaultState: fade, states: ["fade color 0=1,0,0 1=0,0,1", "fade alpha 0=1 1=0"]}
  - name: Panel
    components:
      - {type: CanvasGroup}
      - {type: Text}
      - {type: Animator, defaultState: fade, states: ["fade alpha 0=1 1=0.5", "fade color 0=0,1,0,1"]}
)");
    // Time 0.5 s, reached without a Play call because defaultState starts by itself. Red and alpha
    // are halfway from 1 to 0; the panel's alpha is halfway from 1 to 0.5, so 0.75.
    step(31);
    auto* r = scene().find("/Thing")->getComponent<MeshRenderer>();
    EXPECT_NEAR(r->color().r, 0.5f, 0.02f);
    EXPECT_NEAR(r->color().a, 0.5f, 0.02f);
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_NEAR(scene().find("/Panel")->getComponent<CanvasGroup>()->alpha, 0.75f, 0.01f);
    // With a CanvasGroup on the object the alpha track goes there, and the text keeps the alpha of
    // its own colour key. Colour keys take three or four numbers.
    EXPECT_EQ(scene().find("/Panel")->getComponent<Text>()->color, (Color{0, 1, 0, 1}));
}

TEST_F(AnimatorTest, EventsCallOperationsOnceWhenTheirTimePassesAndAgainEachLoop) {
    loadStates("          - blink event 0.25 /Lamp:Light.SetEnabled false\n"
               "          - blink event 0.5 /Lamp:Light.SetEnabled true\n"
               "          - blink event 0.75 Animator.Play done\n"
               "          - blink loop\n"
               "          - done scale 0=2,2,2\n",
               "  - {name: Lamp, components: [{type: Light}]}\n");
    auto* lamp = scene().find("/Lamp")->getComponent<Light>();
    step();
    anim().Play("blink");
    // The first step shows time 0, so 17 steps reach 16/60 = 0.267 s, just past the event at 0.25.
    // The next two groups of 16 reach 0.533 and 0.8 s, past 0.5 and 0.75.
    step(17);
    EXPECT_FALSE(lamp->enabled);
    step(16);
    EXPECT_TRUE(lamp->enabled);
    step(16);
    EXPECT_EQ(anim().currentState(), "done") << "an event on its own object";
    // The scale keys change nothing; they stretch the state to 1 s, since its last event is at
    // 0.5.
    loadStates("          - blink event 0 /Lamp:Light.SetEnabled false\n"
               "          - blink event 0.5 /Lamp:Light.SetEnabled true\n"
               "          - blink scale 0=1,1,1 1=1,1,1\n"
               "          - blink loop\n",
               "  - {name: Lamp, components: [{type: Light}]}\n");
    // Loading again built a new scene, so the lamp has to be looked up afresh.
    lamp = scene().find("/Lamp")->getComponent<Light>();
    step();
    anim().Play("blink");
    step();
    EXPECT_FALSE(lamp->enabled) << "an event at 0 fires in the state's first frame";
    step(32);
    EXPECT_TRUE(lamp->enabled);
    // 62 steps after Play bring the time to 61/60 s, just into the second pass.
    step(30);
    EXPECT_FALSE(lamp->enabled) << "the loop fires its time-0 event again";
}

// A state played by an event starts from its own time 0, whether or not the old state loops.
TEST_F(AnimatorTest, StatePlayedByAnEventStartsFromItsBeginning) {
    for (const char* loop : {"", "          - spin loop\n"}) {
        SCOPED_TRACE(*loop ? "looping" : "once");
        loadStates(std::string("          - spin scale 0=1,1,1\n"
                               "          - spin event 0.5 Animator.Play grow\n"
                               "          - grow scale 0=2,2,2 1=4,4,4\n") +
                   loop);
        step();
        anim().Play("spin");
        // The event is due after about 31 steps; the cap of 40 keeps an event that never fires
        // from hanging the test.
        for (int i = 0; i < 40 && anim().currentState() == "spin"; ++i)
            step(); // until its time passes 0.5
        ASSERT_EQ(anim().currentState(), "grow");
        step();
        EXPECT_NEAR(thing().localScale().x, 2, 1e-3f) << "grow shows its time 0";
        step(30);
        // Half way from 2 to 4. The tolerance covers one frame of drift, 2/60 = 0.033.
        EXPECT_NEAR(thing().localScale().x, 3, 0.05f);
    }
}

TEST_F(AnimatorTest, BadLinesAreSceneErrorsNamingTheLine) {
    for (const char* bad : {"grow", "grow wobble 0=1", "grow scale", "grow scale 0=1,1", "grow scale x=1,1,1",
                            "grow alpha 0=1,2", "grow event 0.5"}) {
        SCOPED_TRACE(bad);
        try {
            // Quoted so that YAML hands the line over as one plain string and the animator's own
            // parser is what rejects it.
            loadStates(std::string("          - \"") + bad + "\"\n");
            // Records the failure without leaving the test, so the remaining bad lines are still
            // tried.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace lr::test
