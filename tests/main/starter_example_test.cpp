// The starter level in content/examples runs as it stands: its playthrough passes the crown and
// finishes (the run stored as level 99), a missed corner dies into the wall, and `linerunner
// play FILE` plays it on its own from the playthrough beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kStarter = std::string(LR_CONTENT_DIR) + "/examples/starter.yaml";

// The trace keeps one frame in 20, so each frame asked about here is a multiple of 20; a new check
// has to keep to that or change the sampling.
TEST(StarterExample, ItsPlaythroughPassesTheCrownAndFinishes) {
    const TracedRun run =
        runScene({.file = kStarter,
                  .input = std::string(LR_CONTENT_DIR) + "/examples/starter-finish.txt",
                  .frames = 600,
                  .every = 20,
                  .watches = {"/Line:MainLine.Finished", "/Session:GameEditor.CheckpointGot",
                              "/UI/StarterPanel.active", "/UI/FinishPanel.active", "/UI/DiePanel.active",
                              "prefs:Percentage99", "tag:Tail"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(40, "/UI/StarterPanel.active"));
    EXPECT_FALSE(p.flag(100, "/UI/StarterPanel.active"));
    EXPECT_GT(p.num(200, "tag:Tail"), 0) << "the trail shows";
    EXPECT_EQ(p.num(300, "/Session:GameEditor.CheckpointGot"), 1) << "the crown is reached";
    EXPECT_TRUE(p.flag(400, "/Line:MainLine.Finished"));
    EXPECT_TRUE(p.flag(400, "/UI/FinishPanel.active"));
    EXPECT_EQ(p.num(400, "prefs:Percentage99"), 100);
    // This is 200 frames, over 3 s, after the finish was seen, which leaves time for a late death
    // to show its panel.
    EXPECT_FALSE(p.flag(600, "/UI/DiePanel.active")) << "nothing after the finish ends the run";
}

TEST(StarterExample, AMissedCornerDiesInTheWall) {
    const TracedRun run =
        runScene({.file = kStarter,
                  .input = std::string(LR_TEST_DIR) + "/main/fixtures/starter-no-turn.txt",
                  .frames = 400,
                  .every = 20,
                  .watches = {"/Line.position", "/Line:MainLine.isAlive", "/UI/DiePanel:CanvasGroup.alpha"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.trace.flag(400, "/Line:MainLine.isAlive"));
    // Index 2 is z. The run goes on to frame 400, so a line that got through the wall would have
    // had time to pass 23.
    EXPECT_LT(run.trace.vec(400, "/Line.position")[2], 23) << "stopped by the wall past the first corner";
    // Full alpha means the panel has finished fading in, not merely been switched on.
    EXPECT_EQ(run.trace.num(400, "/UI/DiePanel:CanvasGroup.alpha"), 1);
}

TEST(StarterExample, PlayWithTheFileAloneRunsItFromThePlaythroughBesideIt) {
    // The child inherits this environment; with no video driver or display named, play falls back
    // to a headless run, which is what prints the scene and stored values checked below.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // No script is given, so the command has to find the playthrough by itself; its messages name
    // the file it took.
    const ProcessResult r = runLinerunner({"play", kStarter});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("starter-finish.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"starter\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Percentage99\":100"), std::string::npos) << r.out;

    // A file and a scene name each say what to play, so giving both is refused as a usage error
    // instead of one silently winning.
    const ProcessResult both = runLinerunner({"play", kStarter, "--scene", "main"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("not both"), std::string::npos) << both.err;
}

} // namespace
} // namespace lr::test
