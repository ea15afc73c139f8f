/*
 * Pins down the conventions of the vector and quaternion maths: angles are in degrees, forward is
 * +Z, positive yaw turns towards +X and positive pitch tips forward down. Rotations are mostly
 * judged by where they send a vector, since a quaternion and its negative are the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace lr {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawNinetyFacesPlusX) {
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
    expectNear(Quaternion::euler(0, 45, 0) * Vector3::forward(), {0.7071f, 0, 0.7071f});
}

TEST(Math, EulerRoundTrips) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {10, 45, 30}, {350, 200, 5}, {0, 270, 0}, {80, 10, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::euler(e).eulerAngles();
        Quaternion a = Quaternion::euler(e), b = Quaternion::euler(back);
        // Other angles may describe the same rotation, so the quaternions are compared: an
        // absolute dot of 1 means they agree, whatever their sign.
        EXPECT_NEAR(std::fabs(dot(a, b)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(Quaternion::euler(0, 90, 0).eulerAngles(), {0, 90, 0});
}

TEST(Math, LerpClampsItsFactor) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // The factor is about 1600, so a huge speed times a frame's time lands on the target without
    // overshooting.
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 99999.0f * 0.016f), 10.0f);
}

TEST(Math, LookRotationPointsForwardAlongTheTarget) {
    Vector3 dir{3, 0, 3};
    expectNear(Quaternion::lookRotation(dir) * Vector3::forward(), dir.normalized());
    expectNear(Quaternion::lookRotation({0, 0, 1}) * Vector3::up(), {0, 1, 0});
}

TEST(Math, SlerpKeepsLengthBetweenEnds) {
    // A straight lerp would give (1, 0, 1), only 1.41 long.
    Vector3 mid = slerp({2, 0, 0}, {0, 0, 2}, 0.5f);
    EXPECT_NEAR(mid.length(), 2.0f, 1e-4f);
    expectNear(mid.normalized(), Vector3{1, 0, 1}.normalized());
}

TEST(Math, QuaternionLerpTakesTheShortArc) {
    // The short way is 20 degrees through 0; the long way's middle would face -Z.
    Quaternion a = Quaternion::euler(0, 350, 0), b = Quaternion::euler(0, 10, 0);
    expectNear(lerp(a, b, 0.5f) * Vector3::forward(), {0, 0, 1});
}

} // namespace
} // namespace lr
