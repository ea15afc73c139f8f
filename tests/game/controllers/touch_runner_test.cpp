// The touch-steered runner: the tap counter and its heading, moves in its own frame, the
// trail, the camera in the late step, and the trigger handlers that compare its own tag.
#include "game/controllers/touch_runner.h"

#include "controller_fixture.h"

namespace lr::test {
using game::playercon;

namespace {
std::string runnerScene(const std::string& tag, const std::string& extra = "") {
    // The marker is a child 1 unit behind the runner; it is where the trail is cloned and what the
    // camera follows. Tag is a parameter because the trigger handlers read the runner's own tag.
    return R"(
objects:
  - name: Templates
    active: false
    children: [{name: Trail, tag: Trail}]
  - {name: Song, active: false}
  - {name: Camera, position: [0, 10, -10]}
  - name: Runner
    tag: )" +
           tag + R"(
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: playercon, playerpos: /Runner/Marker, trail: /Templates/Trail, cam: /Camera, song: /Song,
         smooth: 0.5, offset: [0, 4, -6]}
    children: [{name: Marker, position: [0, 0, -1]}]
)" + extra;
}
} // namespace

class TouchRunnerTest : public ControllerFixture {
  protected:
    playercon& pc() { return comp<playercon>("/Runner"); }
};

TEST_F(TouchRunnerTest, TapsAlternateTheHeadingAndTheThirdWrapsOnTheNextFrame) {
    load(runnerScene("Player"));
    // Quarter steps add up to 0.015 s by the second tap, less than one physics step of 0.02 s, so
    // those turns must come from the frame and not from physics.
    frames(1, kStep / 4);
    tap(kStep / 4);
    EXPECT_TRUE(pc().start);
    EXPECT_TRUE(pc().direction) << "the first tap turns true at once";
    EXPECT_TRUE(at("/Song").activeSelf());
    tap(kStep / 4);
    EXPECT_FALSE(pc().direction);
    tap(kStep / 4);
    // The count runs 1, 2 and then wraps to 1. The heading is worked out from the count before the
    // wrap, so the 1 takes effect a frame later.
    EXPECT_EQ(pc().click, 1);
    EXPECT_FALSE(pc().direction) << "the wrap leaves the heading for this frame";
    frames(1, kStep / 4);
    EXPECT_TRUE(pc().direction);
}

TEST_F(TouchRunnerTest, EachStepMovesInTheOldFacingAndThenTurns) {
    load(runnerScene("Player"));
    frames(3);
    EXPECT_EQ(positionOf("/Runner"), Vector3{}) << "nothing moves before the first tap";
    // A quarter frame takes the tap without running a physics step, which leaves the first move to
    // the full frame below.
    tap(kStep / 4); // heading true
    struct Move {
        Vector3 expected;
        const char* why;
    };
    frames(1);
    EXPECT_NEAR(positionOf("/Runner").x, 2.0f, 1e-4f) << "the first move uses the facing it had: +x";
    frames(1);
    EXPECT_NEAR(positionOf("/Runner").x, 0.0f, 1e-4f) << "facing 180 now, so local +x is world -x";
    // Again too short for a step, so the heading changes while the runner still faces 180.
    tap(kStep / 4); // heading false
    frames(1);
    EXPECT_NEAR(positionOf("/Runner").z, -2.0f, 1e-4f) << "local +z under the old facing 180";
    frames(1);
    EXPECT_NEAR(positionOf("/Runner").z, 0.0f, 1e-4f) << "then facing 360 carries it along +z";
}

TEST_F(TouchRunnerTest, TheTrailGrowsEveryFrameFromTheStartUntilTrailfall) {
    load(runnerScene("Player"));
    // Four quarter frames hold a single physics step, so four clones show that the trail grows by
    // frames.
    frames(4, kStep / 4);
    EXPECT_EQ(scene().countWithTag("Trail"), 4u) << "before the first tap too";
    EXPECT_EQ(scene().findWithTag("Trail").back()->transform().position(), (Vector3{0, 0, -1}));
    // Stops new clones; the four already laid stay.
    pc().trailfall = true;
    frames(3, kStep / 4);
    EXPECT_EQ(scene().countWithTag("Trail"), 4u);
}

TEST_F(TouchRunnerTest, TheCameraEasesAfterTheMarkerInTheLateStepAndLooksAtIt) {
    load(runnerScene("Player"));
    // No physics step runs in so short a frame, and the camera still covers half the distance, so
    // the easing goes by frames and ignores their length.
    frames(1, kStep / 4);
    // goal (0, 4, -7): half way from (0, 10, -10)
    EXPECT_NEAR(positionOf("/Camera").y, 7.0f, 1e-4f);
    EXPECT_NEAR(positionOf("/Camera").z, -8.5f, 1e-4f);
    const Vector3 look = at("/Camera").transform().forward();
    // Measured from the camera's new place: (0, -7, 7.5) normalised is about (0, -0.68, 0.73).
    // Aiming before the move would give a y of about -0.74, so the order of moving and then
    // looking matters.
    const Vector3 toMarker = (Vector3{0, 0, -1} - positionOf("/Camera")).normalized();
    EXPECT_NEAR(look.y, toMarker.y, 1e-4f);
    EXPECT_NEAR(look.z, toMarker.z, 1e-4f);
}

TEST_F(TouchRunnerTest, TriggerHandlersReadTheRunnersOwnTag) {
    const std::string zone = R"(  - name: Zone
    position: [0, 0, 3]
    components: [{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}]
)";
    struct Case {
        const char* tag;
        int clickInside;
        bool trailfallInside;
        float yawOnTapInside;
    };
    // Inside the zone "air" holds the count at 4 and stops the trail, "uturn" turns the runner to
    // 270 on a tap, and "Player" matches neither and serves as the control.
    for (Case c : {Case{"air", 4, true, 0}, Case{"uturn", 0, false, 270}, Case{"Player", 0, false, 0}}) {
        SCOPED_TRACE(c.tag);
        load(runnerScene(c.tag, zone));
        frames(1);
        at("/Runner").transform().setPosition({0, 0, 3});
        frames(1);
        EXPECT_EQ(pc().click, c.clickInside);
        EXPECT_EQ(pc().trailfall, c.trailfallInside);
        EXPECT_NEAR(at("/Runner").transform().eulerAngles().y, 0.0f, 1e-3f) << "stay faces 0";
        tap();
        EXPECT_NEAR(at("/Runner").transform().eulerAngles().y, c.yawOnTapInside, 1e-3f);
        // For "air" this is 4 + 1 = 5, for the others 0 + 1 = 1.
        EXPECT_EQ(pc().click, c.clickInside + 1) << "taps still count";
        // Far outside the zone, so the exit handler runs. The "air" case is the one that shows the
        // reset, with the count going from 5 to 1 and trailfall from true to false; the other two
        // already stood at 1.
        at("/Runner").transform().setPosition({0, 0, 30});
        frames(2);
        EXPECT_EQ(pc().click, 1) << "leaving resets the count";
        EXPECT_FALSE(pc().trailfall);
        EXPECT_TRUE(pc().direction);
    }
}

} // namespace lr::test
