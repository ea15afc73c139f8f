// The fixed tick under a display that draws when it likes: presses count in the tick whose span
// holds their time, whatever the display did meanwhile, and none is ever lost.
#include "platform/runtime/tick_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace lr::test {
namespace {

constexpr double kTick = 1.0 / 60.0;

InputFrame pointer() {
    InputFrame in;
    in.pointerDown = true;
    return in;
}

// Draws at each of `frames` (seconds), adding each press once the display has passed its time,
// and gives the ticks that saw a press.
std::vector<long> pressedTicks(TickLoop& ticks, const std::vector<double>& frames,
                               std::vector<double> presses) {
    std::vector<long> seen;
    std::size_t next = 0;
    for (double now : frames) {
        for (; next < presses.size() && presses[next] <= now; ++next)
            ticks.add(presses[next], pointer());
        for (int due = ticks.due(now, 1.0 / 3.0); due > 0; --due)
            if (ticks.next().pointerDown) seen.push_back(ticks.ticksRun());
    }
    return seen;
}

std::vector<double> evenFrames(double fps, double until) {
    std::vector<double> frames;
    for (double t = 1 / fps; t <= until; t += 1 / fps)
        frames.push_back(t);
    return frames;
}

} // namespace

TEST(TickLoop, APressCountsInTheTickThatHoldsItAtAnyDisplayRate) {
    // Tick 31 spans [0.5, 0.51667): just before its start is tick 30, its start and just after is 31.
    const std::vector<double> presses = {0.5 - 1e-4, 0.5 + 1e-4, 1.0 - 1e-4, 1.0};
    for (double fps : {30.0, 45.0, 60.0, 75.0, 144.0, 240.0}) {
        TickLoop ticks;
        EXPECT_EQ(pressedTicks(ticks, evenFrames(fps, 2), presses), (std::vector<long>{30, 31, 60, 61}))
            << fps << " drawn frames a second";
    }
}

TEST(TickLoop, AStallRunsTheTicksItMissedWithEveryPressInItsOwnTick) {
    TickLoop ticks;
    // Drawn at 60 a second, then nothing for 300 ms, with a press every 50 ms of the stall.
    std::vector<double> frames = evenFrames(60, 1);
    frames.push_back(1.3);
    EXPECT_EQ(pressedTicks(ticks, frames, {1.01, 1.06, 1.11, 1.16, 1.21, 1.26}),
              (std::vector<long>{61, 64, 67, 70, 73, 76}));
    EXPECT_EQ(ticks.ticksRun(), 78);
}

TEST(TickLoop, AStallPastTheCapGivesUpTicksButNoPress) {
    TickLoop ticks;
    // One second with no drawn frame: 20 ticks run (1/3 s) and the rest of the stall is given
    // up. A press inside the ticks that ran counts where it was made; those of the span given
    // up count one a tick in the next ticks, before the press made after the stall.
    const std::vector<long> seen = pressedTicks(ticks, {0.1, 1.1, 1.2}, {0.2, 0.5, 0.9, 1.15});
    EXPECT_EQ(seen, (std::vector<long>{13, 27, 28, 29}));
    EXPECT_NEAR(ticks.skipped(), 40 * kTick, 1e-9);
}

TEST(TickLoop, TheOffsetMovesPressesAndHoldsTicksBackForLatePlayers) {
    TickLoop late;
    late.setOffset(0.050);
    // 50 ms late: the press made at 0.55 s is meant for 0.50 s, tick 31, which has yet to run.
    EXPECT_EQ(pressedTicks(late, evenFrames(60, 1), {0.55}), (std::vector<long>{31}));
    TickLoop early;
    early.setOffset(-0.050);
    EXPECT_EQ(pressedTicks(early, evenFrames(60, 1), {0.45}), (std::vector<long>{31}));
}

TEST(TickLoop, TwoPressesInOneTickAreOnePressAtTheFirstOnesTime) {
    TickLoop ticks;
    ticks.add(0.001, pointer());
    ticks.add(0.010, pointer());
    ASSERT_EQ(ticks.due(kTick, 1), 1);
    const InputFrame in = ticks.next();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_DOUBLE_EQ(in.pressTime.value_or(-1), 0.001);
    EXPECT_FALSE(ticks.next().pointerDown);
}

TEST(TickLoop, DrawnFramesBlendFromTheTickBeforeTheLast) {
    TickLoop ticks;
    EXPECT_EQ(ticks.due(2.5 * kTick, 1), 2);
    ticks.next(), ticks.next();
    EXPECT_NEAR(ticks.blend(2.5 * kTick), 0.5, 1e-6);
    EXPECT_EQ(ticks.due(2.9 * kTick, 1), 0);
    EXPECT_NEAR(ticks.blend(2.9 * kTick), 0.9, 1e-6);
}

} // namespace lr::test

namespace lr::test {

TEST(TickLoop, FollowsASoundDeviceThatRunsAhead) {
    TickLoop ticks;
    // The device reads 10 ms ahead for 40 drawn frames: the timeline moves on by a share of it
    // each time, so the tick that ends at 1 s is due a little before 1 s.
    for (int i = 0; i < 40; ++i)
        ticks.follow(0.010);
    EXPECT_NEAR(ticks.timeline(1.0), 1.0 + 40 * 0.0005, 1e-9);
    EXPECT_EQ(ticks.due(1.0 - 0.005, 1), 60);
}

} // namespace lr::test
