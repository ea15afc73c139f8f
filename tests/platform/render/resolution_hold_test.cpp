#include "platform/render/resolution_hold.h"

#include <gtest/gtest.h>

namespace lr {
namespace {

constexpr double kDisplay = 1.0 / 60;

// Feeds `seconds` worth of frames that each take `frame`, within [lowest, highest].
void run(ResolutionHold& hold, double seconds, double frame, float lowest = 0.5f, float highest = 1) {
    for (double t = 0; t < seconds; t += frame)
        hold.frame(frame, kDisplay, lowest, highest);
}

TEST(ResolutionHold, StepsDownWhileTooSlowAndStopsAtTheLevelsFloor) {
    ResolutionHold hold;
    run(hold, 1.9, 1.0 / 30);
    EXPECT_FLOAT_EQ(hold.scale(), 1); // a moment's slowness changes nothing
    run(hold, 0.2, 1.0 / 30);
    EXPECT_FLOAT_EQ(hold.scale(), 0.875f);
    run(hold, 2.05, 1.0 / 30);
    EXPECT_FLOAT_EQ(hold.scale(), 0.75f);
    run(hold, 30, 1.0 / 30);
    EXPECT_FLOAT_EQ(hold.scale(), 0.5f);
    run(hold, 1, 1.0 / 30, 0.75f, 1);
    EXPECT_FLOAT_EQ(hold.scale(), 0.75f) << "a level with a higher floor lifts the picture at once";
}

TEST(ResolutionHold, ClimbsBackWithRoomToSpareButNeverPastTheLevelsOwnScale) {
    ResolutionHold hold;
    run(hold, 4.1, 1.0 / 30);
    ASSERT_FLOAT_EQ(hold.scale(), 0.75f);
    run(hold, 4.1, 1.0 / 200); // unpaced and quick
    EXPECT_FLOAT_EQ(hold.scale(), 1);
    run(hold, 20, 1.0 / 200);
    EXPECT_FLOAT_EQ(hold.scale(), 1);
    run(hold, 20, 1.0 / 200, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(hold.scale(), 0.75f);
}

// Under vertical sync a frame never comes quicker than the display's, so room shows only by
// trying: after holding the rate a while, a step up; one that proves too slow comes back down
// and the next try waits twice as long.
TEST(ResolutionHold, UnderVerticalSyncTriesAStepUpAndBacksOffWhenItFails) {
    ResolutionHold hold;
    run(hold, 2.05, 1.0 / 30);
    ASSERT_FLOAT_EQ(hold.scale(), 0.875f);
    run(hold, 7.9, kDisplay);
    EXPECT_FLOAT_EQ(hold.scale(), 0.875f);
    run(hold, 0.2, kDisplay);
    EXPECT_FLOAT_EQ(hold.scale(), 1) << "tried after 8 s at the display's rate";
    run(hold, 2.05, 1.0 / 30);
    EXPECT_FLOAT_EQ(hold.scale(), 0.875f) << "too slow at full size: back down";
    run(hold, 15.9, kDisplay);
    EXPECT_FLOAT_EQ(hold.scale(), 0.875f) << "the next try waits 16 s";
    run(hold, 0.2, kDisplay);
    EXPECT_FLOAT_EQ(hold.scale(), 1);
    run(hold, 60, kDisplay);
    EXPECT_FLOAT_EQ(hold.scale(), 1) << "held: it stays";
}

} // namespace
} // namespace lr
