#include "platform/audio/smoothed_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lr {
namespace {

constexpr double frame = 1.0 / 60.0;
constexpr double period = 1024.0 / 44100.0;

// A device position that moves only in whole mix periods, as a sound card's does.
double steppedDevice(double trueTime) { return std::floor(trueTime / period) * period; }

TEST(SmoothedClock, FollowsASteppedDeviceWithoutItsSteps) {
    SmoothedClock clock(period);
    clock.reset(0);
    double truth = 0, worst = 0, previous = 0;
    for (int i = 1; i <= 60 * 30; ++i) {
        truth += frame;
        clock.advance(frame, 1, steppedDevice(truth), 0, false);
        EXPECT_GT(clock.time(), previous) << "frame " << i;
        previous = clock.time();
        if (i > 120) worst = std::max(worst, std::fabs(clock.time() - truth));
    }
    EXPECT_LT(worst, 0.005);
    // The raw device lags by up to a whole period.
    EXPECT_GT(period, 0.02);
}

TEST(SmoothedClock, JumpsToTheDeviceAfterAStallAndWrapsWhenLooping) {
    SmoothedClock clock(period);
    clock.reset(1);
    clock.advance(frame, 1, 3.0, 0, false);
    EXPECT_NEAR(clock.time(), 3.0 + frame / 2, 1e-9);

    clock.reset(4.99);
    clock.advance(frame, 1, 4.99, 5, true);
    EXPECT_NEAR(clock.time(), 4.99 + frame - 5, 1e-9);
    // Past the end the device has wrapped too; the gap across the seam is small.
    clock.advance(frame, 1, 0.02, 5, true);
    EXPECT_LT(clock.time(), 0.05);

    clock.reset(4.99);
    clock.advance(1, 1, 4.99, 5, false);
    EXPECT_DOUBLE_EQ(clock.time(), 5);
}

TEST(SmoothedClock, RunsAtThePitch) {
    SmoothedClock clock(period);
    clock.reset(0);
    double truth = 0;
    for (int i = 0; i < 600; ++i) {
        truth += frame * 0.5;
        clock.advance(frame, 0.5, steppedDevice(truth), 0, false);
    }
    EXPECT_NEAR(clock.time(), 5.0, 0.005);
}

} // namespace
} // namespace lr
