// The course props: only the player sets off a trigger prop; what each one does; the two
// frame-driven movers.
#include "game/controllers/add_rigidbody.h"
#include "game/controllers/jumper.h"
#include "game/controllers/move_obj.h"
#include "game/controllers/rotate_obj.h"
#include "game/controllers/scroll_bar.h"
#include "game/controllers/set_active.h"
#include "game/controllers/teleporter.h"

#include "controller_fixture.h"
#include "platform/physics/rigidbody.h"

namespace lr::test {
using game::jumper;

namespace {
// Every trigger prop in a zone of its own along +z; the walker is moved into a zone by its
// transform.
std::string propsScene(const std::string& walkerTag) {
    // The zones stand 5 units apart from z 10 to z 35, so the walker, with a box 0.5 wide, touches
    // one at a time, and it starts clear of them at z -50. Its body takes no gravity, so its
    // vertical speed stays 0 until the pad pushes it. The 30 degree turn serves the teleporter
    // check and the mass of 2 the jumper check.
    return R"(
objects:
  - {name: Lamp, active: false}
  - {name: Gate}
  - {name: Both}
  - {name: Exit, position: [40, 3, 0]}
  - {name: Portal, active: false}
  - {name: Wall}
  - name: Door
    components: [{type: Animator, states: ["open position 0=0,0,0 1=0,5,0"]}]
  - {name: Rock, position: [0, 5, 50]}
  - name: Switch
    position: [0, 0, 10]
    components: [{type: BoxCollider, isTrigger: true}, {type: setactive, On: /Lamp, Off: /Gate}]
  - name: SameSwitch
    position: [0, 0, 15]
    components: [{type: BoxCollider, isTrigger: true}, {type: setactive, On: /Both, Off: /Both}]
  - name: Teleport
    position: [0, 0, 20]
    components: [{type: BoxCollider, isTrigger: true}, {type: teleporter, to: /Exit, onobj: /Portal, offobj: /Wall}]
  - name: Mover
    position: [0, 0, 25]
    components: [{type: BoxCollider, isTrigger: true}, {type: moveobj, animobj: /Door, animname: open}]
  - name: Pad
    position: [0, 0, 30]
    components: [{type: BoxCollider, isTrigger: true}, {type: jumper}]
  - name: Dropper
    position: [0, 0, 35]
    components: [{type: BoxCollider, isTrigger: true}, {type: addrigibody, TargetObject: /Rock}]
  - name: Walker
    tag: )" +
           walkerTag + R"(
    position: [0, 0, -50]
    rotation: [0, 30, 0]
    components:
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
      - {type: Rigidbody, useGravity: false, mass: 2}
)";
}
} // namespace

class PropsTest : public ControllerFixture {
  protected:
    // Sets the position outright, so no zone in between is crossed, then runs one frame whose
    // physics step finds the overlap. An effect that works through a force shows up one frame
    // later, because it needs another physics step.
    void walkInto(const std::string& zone) {
        at("/Walker").transform().setPosition(positionOf(zone));
        frames(1);
    }
};

// The tag differs from the accepted "Player" in the case of its first letter alone, so the test
// also holds the props to an exact tag comparison.
TEST_F(PropsTest, OnlyThePlayerSetsOffATriggerProp) {
    load(propsScene("player"));
    frames(1);
    for (const char* zone : {"/Switch", "/SameSwitch", "/Teleport", "/Mover", "/Pad", "/Dropper"})
        walkInto(zone);
    // A force from the pad would reach the velocity one physics step after the entry; these frames
    // give it time to show before the checks.
    frames(2);
    EXPECT_FALSE(at("/Lamp").activeSelf());
    EXPECT_TRUE(at("/Gate").activeSelf());
    EXPECT_TRUE(at("/Both").activeSelf());
    EXPECT_FALSE(at("/Portal").activeSelf());
    EXPECT_TRUE(at("/Wall").activeSelf());
    EXPECT_EQ(comp<Animator>("/Door").currentState(), "");
    EXPECT_EQ(at("/Rock").getComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(comp<Rigidbody>("/Walker").velocity().y, 0.0f, 1e-6f);
}

TEST_F(PropsTest, SwitchesTurnOnThenOffSoTheSameObjectEndsInactive) {
    load(propsScene("Player"));
    frames(1);
    walkInto("/Switch");
    EXPECT_TRUE(at("/Lamp").activeSelf());
    EXPECT_FALSE(at("/Gate").activeSelf());
    // On and Off name the same object, which starts active. It is turned on first and off second,
    // so it ends inactive; the opposite order would leave it active.
    walkInto("/SameSwitch");
    EXPECT_FALSE(at("/Both").activeSelf());
}

TEST_F(PropsTest, TheTeleporterMovesOnlyThePositionAndSwapsItsObjects) {
    load(propsScene("Player"));
    frames(1);
    walkInto("/Teleport");
    EXPECT_EQ(positionOf("/Walker"), (Vector3{40, 3, 0}));
    // Exit has no rotation, so copying its whole transform would give 0 here.
    EXPECT_NEAR(at("/Walker").transform().eulerAngles().y, 30.0f, 1e-3f) << "the rotation is kept";
    EXPECT_TRUE(at("/Portal").activeSelf());
    EXPECT_FALSE(at("/Wall").activeSelf());
}

TEST_F(PropsTest, MoveobjPlaysItsStateOnTheAnimator) {
    load(propsScene("Player"));
    frames(1);
    walkInto("/Mover");
    EXPECT_EQ(comp<Animator>("/Door").currentState(), "open");
}

TEST_F(PropsTest, TheJumperLaunchesOnceInThePlainForceModeEvenWithForceZero) {
    load(propsScene("Player"));
    frames(1);
    walkInto("/Pad"); // entry in this frame's physics step, the force in its frame step
    auto& body = comp<Rigidbody>("/Walker");
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f) << "not yet applied";
    frames(1);
    // With a step of 0.02 s this is 1 x 0.02 / 2 = 0.01.
    EXPECT_NEAR(body.velocity().y, 1 * kStep / 2, 1e-5f) << "(0, 1 + 0, 0) for one step, mass 2";
    frames(3);
    EXPECT_NEAR(body.velocity().y, 1 * kStep / 2, 1e-5f) << "only once while it stays inside";

    comp<jumper>("/Pad").force = 9;
    // One frame outside the zone makes the next visit a new entry. The body keeps its velocity of
    // 0.01, as moving the transform does not reset it.
    at("/Walker").transform().setPosition({0, 0, -50});
    frames(1);
    walkInto("/Pad");
    frames(1);
    // The second launch adds to the first: 0.01 + (1 + 9) x 0.02 / 2 = 0.11.
    EXPECT_NEAR(body.velocity().y, 1 * kStep / 2 + 10 * kStep / 2, 1e-4f);
}

TEST_F(PropsTest, TheDropperGivesItsTargetABodyThatFallsAndASecondEntryAddsNoOther) {
    load(propsScene("Player"));
    frames(1);
    walkInto("/Dropper");
    ASSERT_NE(at("/Rock").getComponent<Rigidbody>(), nullptr);
    // Thirty frames of 0.02 s give 0.6 s of fall, and the check asks for more than 1 unit of drop
    // from y 5.
    frames(30);
    EXPECT_LT(positionOf("/Rock").y, 4.0f) << "falling under gravity";
    at("/Walker").transform().setPosition({0, 0, -50});
    frames(1);
    walkInto("/Dropper");
    EXPECT_EQ(at("/Rock").getComponents<Rigidbody>().size(), 1u);
}

TEST_F(PropsTest, TheDropperPushesDownByTheFrameLengthNotTheFixedStep) {
    load(propsScene("Player"));
    frames(1);
    // It must differ from the 0.02 s step to tell the two apart: a push of 0.025 gives 0.025 x
    // 0.02 = 0.0005, a push of 0.02 would give 0.0004, and the tolerance is 0.000001.
    constexpr float kFrame = 0.025f; // one physics step in each of the next frames
    at("/Walker").transform().setPosition(positionOf("/Dropper"));
    frames(1, kFrame); // the entry: a new body with the push (0, -0.025, 0) pending
    auto& rock = comp<Rigidbody>("/Rock");
    // This has to come before the next physics step, since one step of gravity would swamp so
    // small a push.
    rock.setUseGravity(false); // leaves the push alone on the next step
    frames(1, kFrame);
    EXPECT_NEAR(rock.velocity().y, -kFrame * kStep / 1, 1e-6f) << "force x step / mass, with mass 1";
}

TEST_F(PropsTest, RotateobjEasesTowardsTheGoalAndSnapsAtTheDefaultSpeed) {
    load(R"(
objects:
  - {name: Goal, rotation: [0, 90, 0]}
  - {name: Spinner}
  - {name: Driver, components: [{type: rotateobj, targetObject: /Spinner, targetRotation: /Goal}]}
)");
    frames(1);
    EXPECT_NEAR(at("/Spinner").transform().eulerAngles().y, 90.0f, 1e-3f) << "speed 5 clamps to 1";
    // Back to a known start, so that half the way to 90 is 45. The factor applies per frame and is
    // not scaled by the frame length.
    at("/Spinner").transform().setEulerAngles({0, 0, 0});
    comp<game::rotateobj>("/Driver").speed = 0.5f;
    frames(1);
    EXPECT_NEAR(at("/Spinner").transform().eulerAngles().y, 45.0f, 0.5f) << "half way, normalised";
}

TEST_F(PropsTest, ScrollbarMovesBySpeedPerSecondEitherWay) {
    load(R"(
objects:
  - {name: Credits}
  - {name: Driver, components: [{type: scrollbar, scroll: /Credits, speed: 2}]}
)");
    // 50 frames x 0.02 s x 2 = 2 units up; then 25 x 0.02 x -4 = -2 brings it back to 0.
    frames(50);
    EXPECT_NEAR(positionOf("/Credits").y, 2.0f, 1e-3f);
    comp<game::scrollbar>("/Driver").speed = -4;
    frames(25);
    EXPECT_NEAR(positionOf("/Credits").y, 0.0f, 1e-3f);
}

} // namespace lr::test
