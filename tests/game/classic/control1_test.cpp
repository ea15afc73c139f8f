// Control1, the autoplay twin: the head turns only in a tap's frame, to the heading its counter
// names after the wrap, so outside steps of the counter swap the next turn.
#include "classic_fixture.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/turn_binding.h"
#include "platform/scene/operations.h"

namespace lr::test {
namespace {

using game::Control1;
using game::cubebar;

class Control1Test : public ClassicFixture {
  protected:
    void build1(std::string objects = {}, bool floor = true) {
        ClassicParts p;
        p.controller = "Control1";
        p.objects = std::move(objects);
        p.floor = floor;
        build(p);
    }
};

TEST_F(Control1Test, StartSetsItsOwnCounterTo1AndLeavesControlsAlone) {
    game::Control::loopCount = 5; // stepped by markers in an earlier level
    Control1::loopCount = 7;
    build1();
    EXPECT_EQ(Control1::loopCount, 1);
    EXPECT_EQ(game::Control::loopCount, 5);
}

TEST_F(Control1Test, TapsTurnInTheirOwnFrameAlternatingFromYaw90) {
    build1();
    EXPECT_EQ(Control1::loopCount, 1);
    float expected[] = {90, 0, 90, 0};
    for (float y : expected) {
        tapFrame();
        EXPECT_NEAR(yaw(), y, 1e-3f);
        step(5);
        EXPECT_NEAR(yaw(), y, 1e-3f) << "no tap, no turn";
    }
    EXPECT_TRUE(scene().find("/Music")->activeSelf());
}

TEST_F(Control1Test, WrapComesBeforeTheHeadingStep) {
    // Counter values met by a tap, after outside steps: 3 wraps to 1 first and turns to 90.
    struct Case {
        int counter;
        float yaw;
    };
    for (Case c : {Case{2, 0}, Case{3, 90}, Case{4, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.counter);
        build1();
        Control1::loopCount = c.counter;
        tapFrame();
        EXPECT_NEAR(yaw(), c.yaw, 1e-3f) << "4 and above turn nothing";
    }
}

TEST_F(Control1Test, AutoAndMarkersStepTheCounterWithoutTurning) {
    PrefStore::instance().setInt(kTurnKey1, 0); // Space unbound from the turn: only the line's own Space
    build1("  - {name: Marker, position: [0, 0.5, 3], components: [{type: BoxCollider, isTrigger: true}, "
           "{type: autoplayforcontrolone}]}\n");
    engine->frame(1.0f / 60.0f, tap(false, true)); // Space starts without turning; grounded, it steps 1 -> 2
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    EXPECT_EQ(Control1::loopCount, 2);
    step(20);
    EXPECT_EQ(Control1::loopCount, 1) << "the marker stepped it to 3, the wrap made it 1";
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    callOperation(scene(), "/Line", "Control1.auto", {});
    EXPECT_EQ(Control1::loopCount, 2);
    tapFrame();
    EXPECT_NEAR(yaw(), 0, 1e-3f) << "the outside step swapped the turn";
}

TEST_F(Control1Test, AirborneTapTurnsButDoesNotStepTheCounter) {
    build1({}, false);
    tapFrame();
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    tapFrame();
    EXPECT_NEAR(yaw(), 90, 1e-3f) << "the same way again";
    EXPECT_EQ(Control1::loopCount, 1);
}

TEST_F(Control1Test, EmptyOrNegativeEnergyPausesTheSongEveryFrameAndIsSetTo0) {
    build1();
    tapFrame();
    step(2);
    auto* song = scene().find("/Song")->getComponent<AudioSource>();
    ASSERT_TRUE(song->isPlaying());
    cubebar::cube = -3;
    tapFrame();
    EXPECT_EQ(cubebar::cube, 0);
    EXPECT_FALSE(song->isPlaying());
    EXPECT_TRUE(control().Started) << "the tap lets it run this frame";
    step();
    EXPECT_FALSE(control().Started);
}

TEST_F(Control1Test, TurnZoneMakesTheTapTurnToMinus90) {
    build1("  - {name: Zone, tag: turn, position: [0, 0.5, 0], components: [{type: BoxCollider, isTrigger: "
           "true, size: [8, 2, 8]}]}\n");
    step(3);
    ASSERT_TRUE(control().turn);
    tapFrame();
    EXPECT_NEAR(yaw(), -90, 1e-3f);
}

} // namespace
} // namespace lr::test
