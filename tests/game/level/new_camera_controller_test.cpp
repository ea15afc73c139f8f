// The follow camera: exponential easing at the offset, a view fixed by the offset alone, and
// new settings through ChangeVar.
#include <cmath>

#include "game/level/new_camera_controller.h"
#include "support/engine_fixture.h"

namespace lr::test {

using game::NewCameraController;

// Drives a follow camera frame by frame against a target at (10, 0, 0) and reads back the pose it
// reaches. With the offset (0, 5, -5) set here, the camera's goal is (10, 5, -5), looking along
// (0, -5, 5). SetUp leaves Target unassigned, so each test that wants motion must set it first,
// and the test without a target relies on that.
class NewCameraControllerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        target = &scene().createObject("Target");
        target->transform().setPosition({10, 0, 0});
        cam = &scene().createObject("Cam").addComponent<NewCameraController>();
        cam->Distance = {0, 5, -5};
    }
    Transform& camT() { return cam->transform(); }
    // Angle in degrees between the camera's forward and the direction it should look along.
    float aimError(Vector3 along) {
        // Rounding can lift the dot product of two unit vectors slightly above 1, where acos
        // returns NaN, so it is capped first.
        float c = dot(camT().forward(), along.normalized());
        return std::acos(std::fmin(1.0f, c)) * kRad2Deg;
    }
    GameObject* target = nullptr;
    NewCameraController* cam = nullptr;
};

TEST_F(NewCameraControllerTest, WithoutATargetTheCameraStaysWhereItIs) {
    camT().setPosition({1, 2, 3});
    step(30);
    EXPECT_EQ(camT().position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(camT().rotation(), Quaternion::identity());
}

TEST_F(NewCameraControllerTest, EachFrameClosesTheRateTimesFrameTimeOfTheGap) {
    struct Case {
        float smoothing, rotationSmoothing;
        float expectedShare; // of the gap closed in one 1/60 s frame
    };
    // The share is rate times frame time, held at 1: rate 1 gives 1/60, 99999 lands on the goal
    // without overshooting. The last row pairs a still position with a turning view, so the two
    // rates must act separately.
    for (Case c : {Case{1, 1, 1.0f / 60}, Case{99999, 99999, 1}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.smoothing);
        camT().setPosition({0, 0, 0});
        camT().setRotation(Quaternion::identity());
        cam->Smoothing = c.smoothing;
        cam->RotationSmoothing = c.rotationSmoothing;
        cam->Target = &target->transform();
        const Vector3 goal{10, 5, -5};
        step();
        Vector3 moved = camT().position();
        EXPECT_NEAR(moved.x, goal.x * c.expectedShare, 1e-4);
        EXPECT_NEAR(moved.y, goal.y * c.expectedShare, 1e-4);
        EXPECT_NEAR(moved.z, goal.z * c.expectedShare, 1e-4);
        if (c.rotationSmoothing >= 99999) {
            EXPECT_LT(aimError({0, -5, 5}), 0.01f) << "on its goal after one frame";
        } else {
            // The identity rotation looks along +z, 45 degrees from the goal direction. Rate 1
            // closes 1/60 of that, about 0.75 degrees.
            EXPECT_GT(aimError({0, -5, 5}), 1) << "the view eases";
            EXPECT_LT(aimError({0, -5, 5}), 45 - 0.1f) << "but it does turn";
        }
    }
}

TEST_F(NewCameraControllerTest, TheViewDependsOnTheOffsetOnlyAndChangeVarGlidesToNewSettings) {
    cam->Target = &target->transform();
    cam->Smoothing = 99999;
    cam->RotationSmoothing = 99999;
    cam->pivotOffset = {3, 0, 0};
    step();
    EXPECT_EQ(camT().position(), (Vector3{13, 5, -5}));
    EXPECT_LT(aimError({0, -5, 5}), 0.01f) << "the pivot shifts the camera, not its aim";

    InputFrame in;
    // The arguments arrive as text in the order Distance, Smoothing, RotationSmoothing,
    // pivotOffset, and the vectors are accepted with or without brackets.
    in.calls.push_back({"/Cam", "NewCameraController.ChangeVar", {"-4,4,0", "2", "3", "[0,1,0]"}, "test"});
    engine->frame(1.0f / 60.0f, in);
    EXPECT_EQ(cam->Distance, (Vector3{-4, 4, 0}));
    EXPECT_EQ(cam->Smoothing, 2);
    EXPECT_EQ(cam->RotationSmoothing, 3);
    EXPECT_EQ(cam->pivotOffset, (Vector3{0, 1, 0}));
    const float before = aimError({4, -4, 0});
    EXPECT_GT(before, 55) << "of the 60 degrees to turn, one frame at rate 3 closes a twentieth";
    step(600);
    EXPECT_LT(aimError({4, -4, 0}), 0.1f);
    // Target (10, 0, 0) plus Distance (-4, 4, 0) plus pivot (0, 1, 0) gives (6, 5, 0).
    EXPECT_NEAR(distance(camT().position(), Vector3{6, 5, 0}), 0, 1e-3);
}

} // namespace lr::test
