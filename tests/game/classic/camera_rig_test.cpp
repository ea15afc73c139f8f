// The classic camera rig: the follower's easing, camera zones and their easing windows, the
// hand-over to `finish` and back at the next level's start, and the shake.
#include "classic_fixture.h"
#include "game/classic/camera_movement.h"
#include "game/classic/camshake.h"
#include "game/classic/finish_camera.h"
#include "platform/core/time.h"

namespace lr::test {
namespace {

using game::CameraMovement;

// `cameraFields` lands inside the CameraMovement braces and would have to begin with a comma;
// `more` is appended to the object list and needs its two-space indent. With the head at (0, 0,
// 10) and the offset (0, 2, -4), the follower's target is (0, 2, 6), the point the tests below
// expect.
std::string cameraYaml(const std::string& cameraFields, const std::string& more = {}) {
    return R"(name: rig
objects:
  - {name: Head, tag: Player, position: [0, 0, 10], components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]}
  - name: Main Camera
    tag: MainCamera
    components:
      - {type: Camera}
      - {type: CameraMovement, Player: /Head, cammove: [0, 5, 0], debug_x: 0, debug_y: 2, debug_z: -4)" +
           cameraFields + R"(}
      - {type: finish, Player: /Head, _cameraOffset: [3, 3, 3], SmoothFactor: 1}
)" + more;
}

class CameraRigTest : public EngineFixture {
  protected:
    // Looked up on each call, so the reference belongs to the current scene even after a second
    // load.
    Transform& cam() { return scene().find("/Main Camera")->transform(); }
    Transform& head() { return scene().find("/Head")->transform(); }
};

TEST_F(CameraRigTest, StartPlacesTheCameraAndTakesTheLevelsOffset) {
    // These are statics that outlive a scene. LookAtPlayer is set to the opposite of what the
    // level's start should leave, so the check below cannot pass on a leftover value.
    CameraMovement::LookAtPlayer = false;
    CameraMovement::camSmoothFactor = 0;
    load(cameraYaml(""));
    step();
    EXPECT_EQ(cam().position(), (Vector3{0, 5, 0})) << "a fraction of 0 stands still";
    EXPECT_TRUE(CameraMovement::LookAtPlayer);
    EXPECT_EQ((Vector3{CameraMovement::x, CameraMovement::y, CameraMovement::z}), (Vector3{0, 2, -4}));
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(dot(cam().forward(), (head().position() - cam().position()).normalized()), 1, 1e-4f)
        << "but still looks";
    CameraMovement::camSmoothFactor = 1;
    step();
    EXPECT_NEAR(distance(cam().position(), Vector3{0, 2, 6}), 0, 1e-4f)
        << "a fraction of 1 lands on the target";
}

TEST_F(CameraRigTest, EasingIsSphericalAboutTheOriginAtTheFrameFraction) {
    CameraMovement::camSmoothFactor = 0.5f;
    load(cameraYaml(""));
    step();
    Vector3 from{0, 5, 0}, target{0, 2, 6};
    // Slerp blends direction and length separately. Halfway between lengths 5 and 6.32 the camera
    // is 5.66 from the origin, while a straight blend would pass through (0, 3.5, 3), only 4.61
    // away; the length check tells the two apart.
    Vector3 expect = slerp(from, target, 0.5f);
    EXPECT_NEAR(distance(cam().position(), expect), 0, 1e-4f);
    EXPECT_NEAR(cam().position().length(), (from.length() + target.length()) / 2, 1e-4f);
}

TEST_F(CameraRigTest, ZonesInstallOffsetsAndEasingWindowsForThePlayerOnly) {
    std::string zones =
        R"(  - {name: Zone1, position: [0, 0, 12], components: [{type: BoxCollider, isTrigger: true}, {type: cammovetrigger, x: 1, y: 1, z: 1, LootAtPLayer: false, time: 0.5, cam: 0.7}]}
  - {name: Zone2, position: [0, 0, 14], components: [{type: BoxCollider, isTrigger: true}, {type: cammovetrigger, x: 2, y: 2, z: 2, time: 0.5, cam: 0.9}]}
  - {name: Stray, position: [0, 0, -20], components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]}
  - {name: Zone3, position: [0, 0, -20], components: [{type: BoxCollider, isTrigger: true}, {type: cammovetrigger, x: 9, y: 9, z: 9}]}
)";
    load(cameraYaml("", zones));
    // Stray already sits inside Zone3, so if the tag were ignored these frames would set x to 9.
    step(3);
    EXPECT_EQ(CameraMovement::x, 0) << "an object not tagged Player does nothing";
    head().setPosition({0, 0, 12});
    // Gives the trigger at most ten frames to fire. On a miss it still returns the time, and the
    // checks after the call report the failure.
    auto passUntil = [&](float factor) {
        for (int i = 0; i < 10 && CameraMovement::camSmoothFactor != factor; ++i)
            step();
        return Time::time();
    };
    double opened1 = passUntil(0.7f);
    EXPECT_EQ(CameraMovement::x, 1);
    EXPECT_FALSE(CameraMovement::LookAtPlayer);
    // Moves on while the first window is still open, so that the two half-second windows overlap.
    step(12);
    head().setPosition({0, 0, 14});
    double opened2 = passUntil(0.9f);
    EXPECT_FLOAT_EQ(CameraMovement::camSmoothFactor, 0.9f)
        << "the second window sets its own fraction at once";
    // Zone1 switched looking off; Zone2 leaves the field out, and looking comes back on.
    EXPECT_TRUE(CameraMovement::LookAtPlayer);
    // Waits just past the first window's end, with 0.02 s to spare.
    while (Time::time() < opened1 + 0.52)
        step();
    // If the second window had ended too, the 0.1 below could have come from it and would prove
    // nothing about the first.
    ASSERT_LT(Time::time(), opened2 + 0.5);
    EXPECT_FLOAT_EQ(CameraMovement::camSmoothFactor, 0.1f)
        << "the first window's end lands inside the second";
    while (Time::time() < opened2 + 0.52)
        step();
    EXPECT_FLOAT_EQ(CameraMovement::camSmoothFactor, 0.1f);
    // Only the easing fraction ends with the window; the zone's offset stays.
    EXPECT_EQ(CameraMovement::z, 2);
}

// The finish zone lowers `use` of the follower and raises that of `finish`; the next level's
// start hands the camera back, so its follower follows and its finish rig waits for its finish.
TEST_F(CameraRigTest, ALevelsStartHandsTheCameraBackFromAnEarlierFinish) {
    load(cameraYaml(""));
    step();
    // Sets by hand the flags a finish would leave behind. Being static, they carry into the next
    // load.
    CameraMovement::use = false;
    game::finish::use = true;
    load(cameraYaml(""));
    // A fraction of 1 puts the follower on its target at once. The finish rig's offset of (3, 3,
    // 3) would aim for (3, 3, 13) instead, so the position shows which rig is in charge.
    CameraMovement::camSmoothFactor = 1;
    step(2);
    EXPECT_TRUE(CameraMovement::use);
    EXPECT_FALSE(game::finish::use);
    EXPECT_NEAR(distance(cam().position(), Vector3{0, 2, 6}), 0, 1e-4f)
        << "the follower's offset, not the finish's";
}

TEST_F(CameraRigTest, ShakeJittersForDurationOverSlowdownThenRests) {
    load(cameraYaml("", "  - {name: Shaker, components: [{type: camshake, power: 0.5, duration: 0.1, "
                        "slowdownamount: 1}]}\n"));
    step();
    CameraMovement::use = false; // the follower would move the camera under the shake
    auto* shake = scene().find("/Shaker")->getComponent<game::camshake>();
    cam().setLocalPosition(Vector3{0, 5, 0}); // where the camera stood when the shaker started
    const Vector3 rest = cam().localPosition();
    shake->shouldshake = true;
    step();
    // The jitter must move the camera, but by no more than `power`; the extra 1e-4 allows for
    // rounding.
    EXPECT_GT(distance(cam().localPosition(), rest), 0);
    EXPECT_LE(distance(cam().localPosition(), rest), 0.5f + 1e-4f);
    step(10); // past 0.1 s of shaking
    EXPECT_FALSE(shake->shouldshake);
    EXPECT_EQ(cam().localPosition(), rest);
    // The shake has to put its duration back when it ends, or raising the flag again would find no
    // time left, which is the case tried next.
    EXPECT_FLOAT_EQ(shake->duration, 0.1f) << "ready to be raised again";
    shake->duration = 0;
    shake->shouldshake = true;
    step();
    EXPECT_FALSE(shake->shouldshake) << "no time left: resets at once";
}

} // namespace
} // namespace lr::test
