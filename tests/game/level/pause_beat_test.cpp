// Pausing a level stops the game's time and its song together, and resuming starts both at
// once: ten pauses in one run leave the song where the ticks say it should be whenever it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {

TEST(PauseKeepsTheBeat, TenPausesLeaveTheSongOnTheTicks) {
    TempFolder folder;
    const std::string script = (folder.path / "pauses.txt").string();
    {
        // The demo level's start, then Escape pauses and Space resumes, ten times, before the
        // first corner.
        std::ofstream out(script);
        out << "60 key Space\n";
        for (int i = 0; i < 10; ++i)
            out << 70 + i * 16 << " key Escape\n" << 78 + i * 16 << " key Space\n";
    }
    for (const std::vector<std::string>& display :
         {std::vector<std::string>{},
          std::vector<std::string>{"--display-fps", "45", "--display-jitter", "12"}}) {
        const TracedRun run = runScene({.scene = "demo",
                                        .input = script,
                                        .frames = 240,
                                        .every = 1,
                                        .watches = {"time", "/Line:AudioSource.time",
                                                    "/Line:AudioSource.isPlaying", "/Line:MainLine.isAlive"},
                                        .extra = display});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Trace& t = run.trace;
        const auto gap = [&](long f) { return t.num(f, "time") - t.num(f, "/Line:AudioSource.time"); };
        const float before = gap(65);
        int paused = 0;
        for (long f = 66; f <= 240; ++f) {
            ASSERT_TRUE(t.flag(f, "/Line:MainLine.isAlive")) << f;
            if (!t.flag(f, "/Line:AudioSource.isPlaying")) {
                ++paused;
                continue;
            }
            EXPECT_NEAR(gap(f), before, 0.001) << "frame " << f;
        }
        EXPECT_EQ(paused, 80) << "eight ticks paused, ten times";
    }
}

} // namespace lr::test
