// The two bundled classic levels through the runner on the build's scene list: their committed
// playthroughs reach the goal with the zones, markers, counters and effects along the way, and
// a missed corner, a fall off the course and the death panel's Restart work as a player meets
// them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

// The first sampled frame at which the watch reads false, or 0.
long firstFalse(const Trace& t, const std::string& spec) {
    for (long f : t.frames())
        if (t.raw(f, spec) == "false") return f;
    return 0;
}

TEST(ClassicPlaythrough, ControlLevelReachesItsGoalThroughEveryZone) {
    const TracedRun run = runScene(
        {.scene = "12",
         .input = kScripts + "control.txt",
         .frames = 5900,
         .every = 10,
         .watches = {"/UI/FinishPanel.active", "/Line:Control.isAlive", "/Line.position",
                     "static:Control.loopCount", "static:gem.scoreint", "tag:gem", "/UI/Gems:Text.text",
                     "/Zones/Tap0-1.active", "static:cubebar.cube", "static:CameraMovement.use",
                     "static:finish.use", "static:BloomEffect.staticfloat", "static:GlitchEffect.intensity",
                     "/Line:Control.speed", "/Line:Control.matchange3", "/UI/Percent:Text.text",
                     "/UI/FinishPanel/Reached:Text.text", "/UI/Prompt:CanvasGroup.alpha", "/Music.active"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    // More than ninety seconds of song without a death or a fall, then the goal.
    const long goal = t.firstTrue("/UI/FinishPanel.active");
    ASSERT_GT(goal, 90 * 60);
    for (long f : t.frames()) {
        ASSERT_EQ(t.raw(f, "/Line:Control.isAlive"), "true") << f;
        ASSERT_GT(t.vec(f, "/Line.position")[1], 0.45f) << "off the floor at frame " << f;
    }
    EXPECT_EQ(t.raw(t.last(), "static:Control.loopCount"), "4") << "the finish zone";
    EXPECT_EQ(t.raw(t.last(), "/UI/Percent:Text.text"), "\"100%\"") << "the song ends with the course";
    EXPECT_EQ(t.raw(t.last(), "/UI/FinishPanel/Reached:Text.text"), "\"100%\"");
    // Every gem on the course is picked up, once.
    const float gems = t.num(10, "tag:gem");
    EXPECT_GT(gems, 20);
    EXPECT_EQ(t.num(t.last(), "static:gem.scoreint"), gems);
    EXPECT_EQ(t.num(t.last(), "tag:gem"), 0);
    // The start prompt fades as the run sets off; the first tutorial mark sees its tap and goes.
    EXPECT_FLOAT_EQ(t.num(50, "/UI/Prompt:CanvasGroup.alpha"), 1);
    EXPECT_FLOAT_EQ(t.num(200, "/UI/Prompt:CanvasGroup.alpha"), 0);
    EXPECT_EQ(t.raw(150, "/Zones/Tap0-1.active"), "true");
    EXPECT_EQ(t.raw(400, "/Zones/Tap0-1.active"), "null");
    EXPECT_EQ(t.raw(300, "/Music.active"), "true");
    EXPECT_EQ(t.raw(300, "static:cubebar.cube"), "19") << "the first tap's cube";
    EXPECT_EQ(t.raw(t.last(), "static:cubebar.cube"), "20") << "given back 19 s later";
    // Speeds by section; the screen's static clears at the start, the glow rises in the break.
    struct Speed {
        long frame;
        float speed;
    };
    for (Speed s : {Speed{1000, 10}, Speed{3000, 5}, Speed{4000, 15}, Speed{5500, 10}})
        EXPECT_EQ(t.num(s.frame, "/Line:Control.speed"), s.speed) << s.frame;
    EXPECT_EQ(t.num(300, "static:GlitchEffect.intensity"), 0);
    EXPECT_LT(t.num(3400, "static:BloomEffect.staticfloat"), 1.2f);
    EXPECT_EQ(t.raw(t.last(), "/Line:Control.matchange3"), "true");
    // The goal's zone hands the camera to the finish rig.
    EXPECT_EQ(t.raw(goal - 200, "static:CameraMovement.use"), "true");
    EXPECT_EQ(t.raw(t.last(), "static:CameraMovement.use"), "false");
    EXPECT_EQ(t.raw(t.last(), "static:finish.use"), "true");
}

// Pressed on frame 60 and never again: the line runs into the wall past the first corner.
// Restart on the death panel loads the level afresh.
TEST(ClassicPlaythrough, AMissedCornerBreaksTheLineAndRestartLoadsTheLevelAgain) {
    struct Level {
        const char* scene;
        const char* controller;
    };
    for (Level level : {Level{"12", "Control"}, Level{"13", "Control1"}}) {
        SCOPED_TRACE(level.scene);
        TempFolder folder;
        const std::string input = (folder.path / "miss.txt").string();
        std::ofstream(input) << "60 pointer\n400 call /UI/DeathPanel/Restart Button.Press\n";
        const std::string alive = std::string("/Line:") + level.controller + ".isAlive";
        const std::string started = std::string("/Line:") + level.controller + ".Started";
        const TracedRun run =
            runScene({.scene = level.scene,
                      .input = input,
                      .frames = 420,
                      .every = 1,
                      .watches = {alive, started, "/Line.position", "/UI/DeathPanel.active",
                                  "/UI/DeathPanel/Reached:Text.text", "/UI/Prompt:CanvasGroup.alpha"}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Trace& t = run.trace;
        const long death = firstFalse(t, alive);
        ASSERT_GT(death, 100) << "never broke";
        EXPECT_LT(death, 400);
        EXPECT_TRUE(t.flag(death + 1, "/UI/DeathPanel.active"));
        EXPECT_NE(t.raw(death + 5, "/UI/DeathPanel/Reached:Text.text"), "\"0%\"") << "how far it got";
        // A fresh level: waiting at the start behind its prompt.
        EXPECT_EQ(t.raw(415, alive), "true");
        EXPECT_EQ(t.raw(415, started), "false");
        EXPECT_FALSE(t.flag(415, "/UI/DeathPanel.active"));
        EXPECT_EQ(t.vec(415, "/Line.position"), (std::vector<float>{0, 0.5f, 0}));
        EXPECT_FLOAT_EQ(t.num(415, "/UI/Prompt:CanvasGroup.alpha"), 1);
    }
}

// A press in the middle of the first leg turns the head off the floor: it falls onto the slab
// under the course and breaks there.
TEST(ClassicPlaythrough, ALineThatLeavesTheCourseFallsAndBreaks) {
    TempFolder folder;
    const std::string input = (folder.path / "fall.txt").string();
    std::ofstream(input) << "60 pointer\n100 pointer\n";
    const TracedRun run =
        runScene({.scene = "12",
                  .input = input,
                  .frames = 400,
                  .every = 1,
                  .watches = {"/Line:Control.isAlive", "/Line.position", "/UI/DeathPanel.active"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    const long death = firstFalse(t, "/Line:Control.isAlive");
    ASSERT_GT(death, 100) << "fell for ever";
    EXPECT_LT(t.vec(death, "/Line.position")[1], -4);
    EXPECT_TRUE(t.flag(death + 1, "/UI/DeathPanel.active"));
}

TEST(ClassicPlaythrough, Control1LevelReachesItsGoalWithATapAtEveryCorner) {
    const TracedRun run =
        runScene({.scene = "13",
                  .input = kScripts + "control1.txt",
                  .frames = 2700,
                  .every = 10,
                  .watches = {"/UI/FinishPanel.active", "/Line:Control1.isAlive", "/Line.position",
                              "static:Control1.loopCount", "static:gem.scoreint", "tag:gem",
                              "/UI/Percent:Text.text", "/Line:Control1.speed", "/Line:Control1.matchange"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    const long goal = t.firstTrue("/UI/FinishPanel.active");
    ASSERT_GT(goal, 40 * 60);
    for (long f : t.frames()) {
        ASSERT_EQ(t.raw(f, "/Line:Control1.isAlive"), "true") << f;
        ASSERT_GT(t.vec(f, "/Line.position")[1], 0.45f) << "off the floor at frame " << f;
    }
    EXPECT_EQ(t.raw(t.last(), "static:Control1.loopCount"), "4");
    EXPECT_EQ(t.raw(t.last(), "/UI/Percent:Text.text"), "\"100%\"");
    EXPECT_EQ(t.num(t.last(), "static:gem.scoreint"), t.num(10, "tag:gem"));
    EXPECT_EQ(t.num(1500, "/Line:Control1.speed"), 15);
    EXPECT_EQ(t.raw(t.last(), "/Line:Control1.matchange"), "true");
}

} // namespace
} // namespace lr::test
