// The timing screen measures how late a player's taps come against the clicks they hear and
// stores it; a stray tap does not move the result.
#include "game/frontend/timing_calibration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {

TEST(TimingCalibration, TheMedianLeavesOutAStrayTap) {
    struct Case {
        std::vector<double> lateness;
        int ms;
    } cases[] = {
        {{0.040, 0.038, 0.043, 0.041, 0.039, 0.044, 0.040, 0.042}, 41},
        {{0.040, 0.038, 0.043, 0.041, 0.039, 0.044, 0.040, 0.230}, 40}, // one tap a beat half missed
        {{-0.020, -0.022, -0.018, -0.021, -0.019, -0.020, -0.023, -0.200}, -20},
        {{0.290, 0.310, 0.320, 0.305, 0.300, 0.315, 0.298, 0.301}, 300}, // kept within range
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::measuredOffsetMs(c.lateness, 0.5), c.ms) << c.lateness.back();
}

TEST(TimingCalibration, TapsAlongWithTheClicksStoreTheOffsetFromTheEighth) {
    TempFolder folder;
    const std::string script = (folder.path / "taps.txt").string();
    {
        std::ofstream out(script);
        // Ten taps 42 ms after the clicks of the 0.5 s beat, one stray tap, then Right twice.
        for (int beat = 3; beat < 13; ++beat) {
            char line[64];
            std::snprintf(line, sizeof line, "%.4fs key Space\n", beat * 0.5 + 0.042);
            out << line;
        }
        out << "7.3s pointer\n500 key Right\n520 key Right\n";
    }
    const TracedRun run = runScene(
        {.scene = "timing",
         .input = script,
         .prefs = (folder.path / "prefs.sqlite3").string(),
         .frames = 540,
         .every = 10,
         .watches = {"prefs:timingOffset", "/Canvas/Status:Text.text", "/Canvas/Readout:Text.text"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    EXPECT_EQ(t.raw(200, "/Canvas/Status:Text.text"), "\"Taps: 4 of 8\"");
    EXPECT_EQ(t.raw(200, "prefs:timingOffset"), "null") << "nothing is stored before the eighth tap";
    EXPECT_EQ(t.raw(400, "prefs:timingOffset"), "42");
    EXPECT_EQ(t.raw(490, "/Canvas/Status:Text.text"), "\"Measured from 11 taps: +42 ms (stored)\"");
    EXPECT_EQ(t.raw(540, "prefs:timingOffset"), "44") << "Right sets it 1 ms later each time";
    EXPECT_EQ(t.raw(540, "/Canvas/Readout:Text.text"), "\"Offset: +44 ms\"");
}

} // namespace lr::test
