// A recorded run is an input script whose presses, read back, fall on the ticks they counted
// in, however near a tick's edge they were made and wherever in the session the scene began.
#include "platform/runtime/run_recorder.h"

#include <gtest/gtest.h>

#include "platform/input/input_script.h"

namespace lr::test {

TEST(RunRecorder, PressesReadBackOnTheTicksTheyCountedIn) {
    constexpr double kTick = 1.0 / 60.0;
    RunRecorder recorder(kTick);
    // The scene began with the session's tick 100; its tick m is the session's tick m + 99.
    recorder.begin("demo", 8, 100, 77, 35);
    struct Press {
        long tick;
        std::optional<double> madeAt; // on the session's timeline
        bool pointer;
    } presses[] = {
        {100, 99 * kTick, true},          // at the very start of its tick
        {130, 130 * kTick - 1e-7, false}, // a hair before the next tick
        {131, 100 * kTick, true},         // made earlier, counted late (after a stall)
        {200, std::nullopt, false},       // from a script's frame: no time of its own
    };
    for (long tick = 100; tick <= 250; ++tick) {
        InputFrame in;
        for (const Press& p : presses)
            if (p.tick == tick) {
                p.pointer ? void(in.pointerDown = true) : in.press(Key::Space);
                in.pressTime = p.madeAt;
            }
        recorder.record(tick, in);
    }
    ASSERT_TRUE(recorder.hasPresses());
    const std::string text = recorder.text();
    EXPECT_NE(text.find("# seed: 77\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# timing offset: 35 ms"), std::string::npos);
    EXPECT_NE(text.find("--scene 8 --seed 77 --frames 151"), std::string::npos);
    const InputScript script = InputScript::parse(text, "recorded.txt");
    for (long frame = 1; frame <= 151; ++frame) {
        const InputFrame in = script.frame(frame, kTick);
        bool pointer = false, space = false;
        for (const Press& p : presses)
            if (p.tick - 99 == frame) (p.pointer ? pointer : space) = true;
        EXPECT_EQ(in.pointerDown, pointer) << "frame " << frame;
        EXPECT_EQ(in.keyDown(Key::Space), space) << "frame " << frame;
    }
}

} // namespace lr::test
