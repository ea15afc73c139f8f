// The committed playthroughs of the two classic levels, through the runner on the build's scene
// list: both reach their goal, with the zones, markers, counters and effects along the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

TEST(ClassicPlaythrough, ControlLevelReachesItsGoalThroughEveryZone) {
    const TracedRun run = runScene({.scene = "12", .input = kScripts + "control.txt", .frames = 950, .every = 10,
                                    .watches = {"/UI/FinishPanel.active", "/Line:Control.isAlive",
                                                "static:Control.loopCount", "static:gem.scoreint", "/UI/Gems:Text.text",
                                                "/Zones/TapHere.active", "static:cubebar.cube",
                                                "static:CameraMovement.use", "static:finish.use",
                                                "static:BloomEffect.staticfloat", "static:GlitchEffect.intensity",
                                                "/Line:Control.speed", "/Line:Control.matchange3", "/Line:Control.up",
                                                "/UI/Percent:Text.text", "/Zones/GuidePlate:Animator.currentState"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    EXPECT_EQ(t.raw(850, "/UI/FinishPanel.active"), "false");
    EXPECT_EQ(t.raw(950, "/UI/FinishPanel.active"), "true");
    EXPECT_EQ(t.raw(950, "/Line:Control.isAlive"), "true");
    EXPECT_EQ(t.raw(950, "static:Control.loopCount"), "4") << "the finish zone";
    EXPECT_EQ(t.raw(950, "static:gem.scoreint"), "4");
    EXPECT_EQ(t.raw(950, "/UI/Gems:Text.text"), "\"4\"");
    EXPECT_EQ(t.raw(410, "/Zones/TapHere.active"), "true");
    EXPECT_EQ(t.raw(500, "/Zones/TapHere.active"), "null") << "the tab marker saw the tap and went";
    EXPECT_EQ(t.raw(750, "/Zones/GuidePlate:Animator.currentState"), "\"\"");
    EXPECT_EQ(t.raw(950, "/Zones/GuidePlate:Animator.currentState"), "\"perfect\"") << "touched, but with no tap just before";
    EXPECT_EQ(t.raw(950, "static:cubebar.cube"), "19") << "the first tap's cube";
    EXPECT_EQ(t.raw(950, "static:CameraMovement.use"), "false");
    EXPECT_EQ(t.raw(950, "static:finish.use"), "true");
    EXPECT_GT(t.num(950, "static:BloomEffect.staticfloat"), 2.4f);
    EXPECT_EQ(t.num(950, "static:GlitchEffect.intensity"), 0);
    EXPECT_EQ(t.num(250, "/Line:Control.speed"), 15);
    EXPECT_EQ(t.num(750, "/Line:Control.speed"), 5);
    EXPECT_EQ(t.raw(950, "/Line:Control.matchange3"), "true");
    EXPECT_EQ(t.raw(950, "/Line:Control.up"), "true");
    EXPECT_EQ(t.raw(950, "/UI/Percent:Text.text"), "\"93%\"") << "the song paused at the goal";
}

TEST(ClassicPlaythrough, ControlLevelRespawnsFromTheWallOfAMissedCorner) {
    const TracedRun run = runScene({.scene = "12", .input = kScripts + "control-respawn.txt", .frames = 300, .every = 10,
                                    .watches = {"/Line.position", "/Line:Control.isAlive", "/Line:Control.Started",
                                                "/UI/DeathPanel.active", "tag:pawn"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    EXPECT_EQ(t.raw(190, "/Line:Control.isAlive"), "false");
    EXPECT_EQ(t.raw(190, "/UI/DeathPanel.active"), "true");
    EXPECT_EQ(t.raw(190, "tag:pawn"), "4");
    EXPECT_EQ(t.raw(210, "/Line:Control.isAlive"), "true");
    EXPECT_EQ(t.raw(210, "/Line:Control.Started"), "false");
    EXPECT_EQ(t.raw(210, "/UI/DeathPanel.active"), "false");
    EXPECT_EQ(t.raw(210, "tag:pawn"), "0") << "the pawns are removed";
    EXPECT_EQ(t.raw(300, "/Line:Control.Started"), "true");
}

TEST(ClassicPlaythrough, Control1LevelRunsToItsGoalWithoutATap) {
    const TracedRun run = runScene({.scene = "13", .input = kScripts + "control1.txt", .frames = 800, .every = 10,
                                    .watches = {"/UI/FinishPanel.active", "/Line:Control1.isAlive",
                                                "static:Control1.loopCount", "static:gem.scoreint", "/Line.rotation",
                                                "static:CameraMovement.x"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    EXPECT_EQ(t.raw(700, "/UI/FinishPanel.active"), "false");
    EXPECT_EQ(t.raw(800, "/UI/FinishPanel.active"), "true");
    EXPECT_EQ(t.raw(800, "/Line:Control1.isAlive"), "true");
    EXPECT_EQ(t.raw(800, "static:Control1.loopCount"), "4");
    EXPECT_EQ(t.raw(800, "static:gem.scoreint"), "3");
    EXPECT_EQ(t.raw(300, "/Line.rotation"), "[0,0,0]") << "the markers step the counter, only a tap turns";
    EXPECT_EQ(t.num(800, "static:CameraMovement.x"), 6) << "the camera zone";
}

}  // namespace
}  // namespace lr::test
