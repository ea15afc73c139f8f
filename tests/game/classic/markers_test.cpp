// Markers that act on the classic lines from outside: autoplay markers, the tutorial markers
// and the press signal they read, and the focus watch.
#include "classic_fixture.h"
#include "game/classic/markers.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/runtime/application.h"

namespace lr::test {
namespace {

using game::Control;
using game::Control1;

// Places marker objects near a classic line, or moves bodies into them by hand, and checks what
// they do to the static turn counters, the static press signal and the time scale. The counters
// are set by hand where no line of that kind runs to start them. The tutorial tests choose the
// number of physics steps in a frame, because contacts are handled in those steps and taps in the
// heading step that follows.
class MarkersTest : public ClassicFixture {};

// A body that the test moves into the markers by hand.
const char* kVisitor = "  - {name: Visitor, tag: Player, position: [0, 60, 0], components: [{type: "
                       "BoxCollider}, {type: Rigidbody, useGravity: false}]}\n"
                       "  - {name: Stranger, position: [0, 80, 0], components: [{type: BoxCollider}, {type: "
                       "Rigidbody, useGravity: false}]}\n";

TEST_F(MarkersTest, AutolineStepsBothClassicCountersForThePlayerOnlyAndHidesItself) {
    build(ClassicParts().withObjects(
        std::string(kVisitor) + "  - {name: Auto, position: [10, 20, 0], components: [{type: BoxCollider, "
                                "isTrigger: true}, {type: MeshRenderer}, {type: autoline}]}\n"
                                "  - {name: Auto1, position: [20, 20, 0], components: [{type: BoxCollider, "
                                "isTrigger: true}, {type: autoplayforcontrolone}]}\n"));
    EXPECT_FALSE(scene().find("/Auto")->getComponent<MeshRenderer>()->enabled);
    Control1::loopCount = 1;
    // An untagged body goes in first: had the marker ignored tags, the counter would already
    // differ from 0 before the Player arrives.
    scene().find("/Stranger")->transform().setPosition({10, 20, 0});
    step(3);
    EXPECT_EQ(Control::loopCount, 0) << "not tagged Player";
    scene().find("/Visitor")->transform().setPosition({10, 20, 0});
    step(3);
    EXPECT_EQ(Control::loopCount, 1) << "a Player with no editor line steps both counters";
    EXPECT_EQ(Control1::loopCount, 2);
    // The counter goes from 2 to 3 and stays there, since this scene has no Control1 line to wrap
    // it back to 1.
    scene().find("/Stranger")->transform().setPosition({20, 20, 0});
    step(3);
    EXPECT_EQ(Control1::loopCount, 3) << "the Control1 marker takes anything";
}

TEST_F(MarkersTest, AutolineTurnsAControlLineFromItsNextFrame) {
    build(ClassicParts().withObjects("  - {name: Auto, position: [3, 0.5, 0.17], components: [{type: "
                                     "BoxCollider, isTrigger: true}, {type: autoline}]}\n"));
    tapFrame();
    EXPECT_EQ(Control::loopCount, 1);
    // Stops in the very frame that steps the counter, so the one step after the loop is the frame
    // in which the turn must show. Twenty frames cover about 3.3 units, enough to meet the marker
    // at x = 3, whose z of 0.17 matches the shift from the tap's frame.
    for (int i = 0; i < 20 && Control::loopCount == 1; ++i)
        step();
    EXPECT_EQ(Control::loopCount, 2);
    step();
    EXPECT_NEAR(yaw(), 0, 1e-3f) << "no tap needed";
}

// The press signal: a tap that the heading step applies raises `change`, and it stays up until
// a later heading step that follows a physics step. A tutorial marker entered in the physics
// steps after the tap sees it, plays "perfect" twice and is gone a second later.
class TutorialTest : public ClassicFixture {
  protected:
    // The base SetUp runs first, since build() works on what the fixture prepares.
    void SetUp() override {
        ClassicFixture::SetUp();
        build(ClassicParts().withObjects(
            "  - name: Tab\n"
            "    position: [0, 20, 0]\n"
            "    components:\n"
            "      - {type: BoxCollider, isTrigger: true}\n"
            "      - {type: Animator, states: [\"perfect scale 0=1,1,1 1=2,2,2\"]}\n"
            "      - {type: tab, anim: /Tab}\n"
            "  - name: Guide\n"
            "    position: [0, 40, 0]\n"
            "    components:\n"
            "      - {type: BoxCollider}\n"
            "      - {type: Animator, states: [\"perfect scale 0=1,1,1 1=2,2,2\"]}\n"
            "      - {type: guide, anim: /Guide}\n" +
            std::string(kVisitor)));
        tapFrame(); // starts the line: counter 1
    }
    // Looked up afresh at each use, because the marker may remove itself between frames and a kept
    // pointer would then dangle.
    GameObject* tabObject() { return scene().find("/Tab"); }
    void enter(const char* marker) {
        scene().find("/Visitor")->transform().setPosition(scene().find(marker)->transform().position());
    }
};

TEST_F(TutorialTest, TapSeenByTheNextPhysicsStep) {
    // In this frame the physics step comes before the heading step, so the signal is raised too
    // late for it and is first seen by the physics step of the next frame.
    frameWithSteps(1, tap()); // the heading step applies the tap
    EXPECT_TRUE(Control::change);
    enter("/Tab");
    frameWithSteps(1);
    EXPECT_EQ(tabObject()->getComponent<Animator>()->currentState(), "perfect");
    EXPECT_FALSE(Control::change) << "lowered by the heading step after that physics step";
    // 55 frames fall short of one second and the marker must still exist; ten more pass it.
    step(55);
    ASSERT_NE(tabObject(), nullptr);
    step(10);
    EXPECT_EQ(tabObject(), nullptr) << "removed one second after the contact";
}

TEST_F(TutorialTest, SignalWaitsOutAFrameWithoutPhysics) {
    frameWithSteps(1, tap());
    // Lowering the signal here, with no physics step in between, would lose the tap for the
    // markers, so it has to last through this frame.
    frameWithSteps(0);
    EXPECT_TRUE(Control::change) << "no physics step has seen it yet";
    enter("/Tab");
    frameWithSteps(1);
    step(70);
    EXPECT_EQ(tabObject(), nullptr);
}

TEST_F(TutorialTest, LateContactPlaysPerfectButStays) {
    frameWithSteps(1, tap());
    // This frame's physics step meets no marker, and its heading step lowers the signal. The
    // contact that follows still starts the animation, but without the signal the marker is not
    // removed.
    frameWithSteps(1);
    enter("/Tab");
    frameWithSteps(1);
    EXPECT_EQ(tabObject()->getComponent<Animator>()->currentState(), "perfect");
    step(70);
    EXPECT_NE(tabObject(), nullptr);
}

TEST_F(TutorialTest, GuideLogsPerfectForThePlayerAndReadsTheSignalForAnyone) {
    Log::clearHistory();
    frameWithSteps(1, tap());
    // The guide's collider is solid and one unit deep, so a body whose centre is 0.9 away overlaps
    // it by 0.1 and makes a contact.
    scene().find("/Stranger")->transform().setPosition({0, 40, 0.9f});
    frameWithSteps(1);
    EXPECT_EQ(scene().find("/Guide")->getComponent<Animator>()->currentState(), "perfect")
        << "the signal, whoever touched";
    bool logged = false;
    for (const LogEntry& e : Log::history())
        logged |= e.text == "perfect";
    EXPECT_FALSE(logged) << "the log line is for the Player";
    step(70);
    EXPECT_EQ(scene().find("/Guide"), nullptr);
}

TEST_F(TutorialTest, TapThatLeavesTheLevelIsNotSeenByTheNextOne) {
    frameWithSteps(1, tap()); // say, the tap on a button that loads the next level
    ASSERT_TRUE(Control::change);
    // The next scene holds no line whose heading step could lower the signal, so it has to be down
    // already once loading is done.
    load(std::string("name: next\nobjects:\n"
                     "  - {name: Tab, components: [{type: BoxCollider, isTrigger: true}, {type: tab}]}\n") +
         kVisitor);
    EXPECT_FALSE(Control::change);
    scene().find("/Visitor")->transform().setPosition({0, 0, 0});
    step(70);
    EXPECT_NE(tabObject(), nullptr);
}

TEST_F(MarkersTest, FocusLossFreezesTimeAndStepsBothCountersEachFrame) {
    build(ClassicParts().withObjects("  - {name: Watch, components: [{type: Runbackgroundcheck}]}\n"));
    tapFrame();
    // This counter is static and no Control1 line starts it here, so it gets a known value first.
    Control1::loopCount = 1;
    InputFrame lost;
    lost.focus = false;
    engine->frame(1.0f / 60.0f, lost);
    // These frames say nothing about focus, so the loss lasts until a frame reports it back. With
    // the first one that makes three frames, each stepping both counters while time stands still.
    step(2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Control1::loopCount, 1 + 3);
    EXPECT_EQ(Control::loopCount, 2) << "1, 2, 3 wrapped to 1 by the line, 2";
    InputFrame back;
    back.focus = true;
    engine->frame(1.0f / 60.0f, back);
    EXPECT_EQ(Time::timeScale(), 1);
    step();
    // Before the loss counter 1 stood for yaw 90; three steps with the wrap leave 2, which faces
    // 0.
    EXPECT_NEAR(yaw(), 0, 1e-3f) << "an odd number of frames away leaves it facing the other way";
}

} // namespace
} // namespace lr::test
