// The committed playthroughs of the four controller levels, run through the runner on the
// build's scene list: each reaches its end (or its death) with the course's props fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace.h"

namespace lr::test {
namespace {

// Ends in a slash because the tests append bare file names to it.
const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

} // namespace

TEST(ControllerPlaythroughs, TheRoadLevelRunsToItsFinishWithTheSong) {
    // `every` sets how often the watches are sampled, and the frames asked for below are multiples
    // of it. Any new check should keep to that spacing, or `every` has to change with it.
    const TracedRun run = runScene(
        {.scene = "main",
         .input = kScripts + "road-finish.txt",
         .frames = 5840,
         .every = 20,
         .watches = {"/Head:line.alive", "/Head:line.offset", "/UI/StartPanel.active", "/UI/DiePanel.active",
                     "/UI/FinishPanel.active", "/Song:AudioSource.isPlaying", "/Gems/Dia0.scale",
                     "/Gems/Crown1:Light.enabled", "/Gems/Crown2:Light.enabled", "/Gems/Crown3:Light.enabled",
                     "/Scenery/HallLights.active", "/Scenery/Curtain.active", "/Scenery/Gate.position",
                     "/Scenery/Boulder.position"}});
    // Checked first, with the run's error text as the message, because a failed run would make the
    // trace checks below hard to interpret.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(40, "/UI/StartPanel.active")) << "the prompt is up before the start";
    EXPECT_FALSE(p.flag(80, "/UI/StartPanel.active"));
    EXPECT_TRUE(p.flag(5560, "/Head:line.alive")) << "no wall, glass or sea touched on the way";
    EXPECT_EQ(p.vec(5560, "/Head:line.offset"), (std::vector<float>{-9, 11.5f, -9}));
    // With sampling every 20 frames, the bounds 5580 and 5600 are neighbouring samples. At 60
    // frames a second, 92 s is 5520 frames, and the start falls between frames 40 and 80, which
    // puts the finish near 5580.
    const long finished = p.firstTrue("/UI/FinishPanel.active");
    EXPECT_GE(finished, 5580) << "the finish lies at 92 s of the song";
    EXPECT_LE(finished, 5600);
    // Four times the offset seen at frame 5560 on each axis: -9 becomes -36 and 11.5 becomes 46.
    // The comparison is exact, so the pull-back must be complete by this sample.
    EXPECT_EQ(p.vec(5600, "/Head:line.offset"), (std::vector<float>{-36, 46, -36}))
        << "the camera pulls back";
    EXPECT_TRUE(p.flag(5700, "/Song:AudioSource.isPlaying"));
    EXPECT_FALSE(p.flag(5840, "/Song:AudioSource.isPlaying")) << "the song ends with the road";
    EXPECT_FALSE(p.flag(5840, "/UI/DiePanel.active")) << "running off the end after the finish is no death";
    // Index 2 is the z part of the scale. The check accepts zero or below, so it does not depend
    // on the diamond stopping at exactly zero.
    EXPECT_LE(p.vec(5840, "/Gems/Dia0.scale")[2], 0) << "diamonds on the road are taken";
    for (const char* crown :
         {"/Gems/Crown1:Light.enabled", "/Gems/Crown2:Light.enabled", "/Gems/Crown3:Light.enabled"})
        EXPECT_TRUE(p.flag(5840, crown)) << crown;
    EXPECT_TRUE(p.flag(5840, "/Scenery/HallLights.active"));
    EXPECT_FALSE(p.flag(5840, "/Scenery/Curtain.active"));
    EXPECT_GT(p.vec(5840, "/Scenery/Gate.position")[1], 9) << "the gate lifted";
    EXPECT_LT(p.vec(5840, "/Scenery/Boulder.position")[1], 0) << "the boulder fell into the sea";
}

TEST(ControllerPlaythroughs, TheRoadLevelDiesInAWallAndRRestartsIt) {
    // The samples follow the script's timeline: dead by 360, panel up at 410, level reloaded by
    // 430 and a living line again at 460. Changing the script's timing means moving these frames
    // too.
    const TracedRun run =
        runScene({.scene = "main",
                  .input = kScripts + "road-wall.txt",
                  .frames = 460,
                  .every = 10,
                  .watches = {"/Head.position", "/Head:line.alive", "/Head/Burst.active",
                              "/Main Camera:AudioSource.enabled", "/UI/DiePanel.active", "scene"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_FALSE(p.flag(360, "/Head:line.alive"));
    EXPECT_TRUE(p.flag(360, "/Head/Burst.active"));
    EXPECT_TRUE(p.flag(360, "/Main Camera:AudioSource.enabled"));
    // Accepts z from 61.5 to 62, which pins down the wall that was hit, not merely the fact of a
    // crash.
    EXPECT_NEAR(p.vec(360, "/Head.position")[2], 61.75f, 0.25f)
        << "stopped by the wall past the first corner";
    // Looked up 50 frames after the crash checks, because the death panel follows the crash with a
    // delay and need not be up at frame 360.
    EXPECT_TRUE(p.flag(410, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(430, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "R reloaded the level";
    EXPECT_FALSE(p.flag(430, "/UI/DiePanel.active"));
    // The line was dead at 360, so being alive here shows that the reload brought back fresh state
    // as well as the start position.
    EXPECT_TRUE(p.flag(460, "/Head:line.alive"));
}

TEST(ControllerPlaythroughs, TheRoadLevelFallsOffTheOpenCausewayAndRetryRestartsIt) {
    const TracedRun run = runScene(
        {.scene = "main",
         .input = kScripts + "road-sea.txt",
         .frames = 1540,
         .every = 10,
         .watches = {"/Head.position", "/Head:line.alive", "/UI/DiePanel.active", "/UI/StartPanel.active"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    // Three samples separate the stages: still alive at 1200, below y -3 at 1300, dead by 1400.
    // Falling alone is not what ends the run; the line has to reach the volume underneath.
    EXPECT_TRUE(p.flag(1200, "/Head:line.alive"));
    EXPECT_LT(p.vec(1300, "/Head.position")[1], -3) << "off the edge and falling";
    EXPECT_FALSE(p.flag(1400, "/Head:line.alive")) << "the sea under the road is the kill volume";
    EXPECT_TRUE(p.flag(1400, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(1540, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "Retry reloaded the level";
    // The start position could also be met by a line about to move off; the prompt shows that the
    // level is waiting for its first tap again.
    EXPECT_TRUE(p.flag(1540, "/UI/StartPanel.active"));
}

TEST(ControllerPlaythroughs, TheCubeLevelJumpsTeleportsAndLeavesThroughTheFinishGate) {
    // The scene is given here as a build index in text form, while other tests use a scene name
    // such as "flag"; the runner takes both.
    const TracedRun run =
        runScene({.scene = "2",
                  .input = kScripts + "cube-finish.txt",
                  .frames = 1420,
                  .every = 10,
                  .watches = {"/Actor.position", "/Actor.active", "/Actor:CubeMovement.isAlive",
                              "/UI/StartText.active", "/UI/RestartText.active", "/UI/FinishPanel.active",
                              "/Music:AudioSource.isPlaying", "/Props/Lamps.active", "/Props/Dark.active",
                              "/Props/ExitGlow.active", "/Props/PortalGlow.active", "/Props/Block.position",
                              "/Main Camera.position"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_FALSE(p.flag(60, "/UI/StartText.active"));
    EXPECT_TRUE(p.flag(60, "/Music:AudioSource.isPlaying"));
    // The cube starts at y 0.5, so a height above 2 can only come from the jump.
    EXPECT_GT(p.vec(350, "/Actor.position")[1], 2) << "over the gap off the launch pad";
    const auto cube = p.vec(1300, "/Actor.position");
    const auto cam = p.vec(1300, "/Main Camera.position");
    // Both positions come from the same sample, so the checks measure the gap between camera and
    // cube and hold wherever the cube has got to. The camera must be 10.5 to 12.5 above it and 6
    // to 12 behind it in z.
    EXPECT_NEAR(cam[1] - cube[1], 11.5f, 1) << "the camera follows the cube";
    EXPECT_NEAR(cube[2] - cam[2], 9, 3);
    // The props are checked in pairs, one switched on and its counterpart switched off, so a
    // trigger that did only half of its work would fail.
    EXPECT_TRUE(p.flag(1300, "/Props/Lamps.active"));
    EXPECT_FALSE(p.flag(1300, "/Props/Dark.active"));
    EXPECT_TRUE(p.flag(1300, "/Props/ExitGlow.active")) << "through the portal";
    EXPECT_FALSE(p.flag(1300, "/Props/PortalGlow.active"));
    EXPECT_LT(p.vec(1300, "/Props/Block.position")[1], 0);
    // Sampled at 1300, before the gate, since the actor is inactive by the last frame.
    EXPECT_TRUE(p.flag(1300, "/Actor:CubeMovement.isAlive")) << "alive to the end of the track";
    EXPECT_TRUE(p.flag(1420, "/UI/FinishPanel.active"));
    // An inactive actor alone does not tell a finish from a death; the finish panel being up and
    // the restart text staying hidden settle it.
    EXPECT_FALSE(p.flag(1420, "/Actor.active")) << "the finish gate took the cube away";
    EXPECT_FALSE(p.flag(1420, "/UI/RestartText.active"));
}

TEST(ControllerPlaythroughs, TheCubeLevelBurstsOnTheSeaAndTheRestartButtonReloadsIt) {
    // The trace covers both halves of the run: the burst and its restart prompt at 250, then the
    // reloaded scene at 320.
    const TracedRun run = runScene(
        {.scene = "2",
         .input = kScripts + "cube-fall.txt",
         .frames = 320,
         .every = 10,
         .watches = {"/Actor.position", "/Actor:CubeMovement.isAlive", "/UI/RestartText.active",
                     "/UI/RestartText/RestartButton.active", "/UI/StartText.active", "/Music.active"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_FALSE(p.flag(250, "/Actor:CubeMovement.isAlive")) << "the sea under the track is the kill volume";
    EXPECT_TRUE(p.flag(250, "/UI/RestartText.active"));
    EXPECT_TRUE(p.flag(250, "/UI/RestartText/RestartButton.active"));
    EXPECT_FALSE(p.flag(250, "/Music.active"));
    EXPECT_TRUE(p.flag(320, "/UI/StartText.active")) << "the restart button reloaded build index 2";
    // Exact equality works because the reloaded actor stands at its authored position until a
    // start tap moves it.
    EXPECT_EQ(p.vec(320, "/Actor.position"), (std::vector<float>{0, 0.5f, 0}));
}

TEST(ControllerPlaythroughs, TheFlagLevelCrossesTheIceToItsFinish) {
    const TracedRun run =
        runScene({.scene = "flag",
                  .input = kScripts + "flag-finish.txt",
                  .frames = 5760,
                  .every = 20,
                  .watches = {"/Actor.position", "/Actor:playmovement.isAlive", "/Music.active",
                              "/UI/StartPanel.active", "/UI/DiePanel.active", "/UI/FinishPanel.active",
                              "/Props/Lamps.active", "/Props/Shade.active", "/Props/Gate.position",
                              "/Props/Sign.position"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(40, "/UI/StartPanel.active"));
    EXPECT_FALSE(p.flag(80, "/UI/StartPanel.active"));
    EXPECT_TRUE(p.flag(5400, "/Actor:playmovement.isAlive")) << "never off the ice";
    EXPECT_TRUE(p.flag(5400, "/Music.active"));
    // The same sum as for the road: 90 s is 5400 frames, plus a start between frames 40 and 80,
    // which falls within 5440 to 5480.
    const long finished = p.firstTrue("/UI/FinishPanel.active");
    EXPECT_GE(finished, 5440) << "the finish lies at 90 s of the song";
    EXPECT_LE(finished, 5480);
    EXPECT_TRUE(p.flag(5760, "/Props/Lamps.active"));
    EXPECT_FALSE(p.flag(5760, "/Props/Shade.active"));
    EXPECT_GT(p.vec(5760, "/Props/Gate.position")[1], 10) << "the arch lifted";
    // Measured against the sign's own height at frame 20, so the check is for a rise of more than
    // 30 and survives a change of its starting height.
    EXPECT_GT(p.vec(5760, "/Props/Sign.position")[1], p.vec(20, "/Props/Sign.position")[1] + 30);
    EXPECT_FALSE(p.flag(5760, "/UI/DiePanel.active")) << "running off the end after the finish is no death";
}

TEST(ControllerPlaythroughs, TheFlagLevelBurstsOffTheIceAndRetryRestartsIt) {
    // Without a turn the line runs off the end of the first leg: alive at 330, dead by 420. The
    // panel is looked up at 480, leaving 60 frames for its delay.
    const TracedRun run =
        runScene({.scene = "flag",
                  .input = kScripts + "flag-sea.txt",
                  .frames = 600,
                  .every = 10,
                  .watches = {"/Actor.position", "/Actor:playmovement.isAlive", "/Music.active",
                              "/UI/DiePanel.active", "/UI/StartPanel.active"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(330, "/Actor:playmovement.isAlive")) << "straight on along the first leg";
    EXPECT_FALSE(p.flag(420, "/Actor:playmovement.isAlive")) << "the sea under the course is the kill volume";
    EXPECT_FALSE(p.flag(420, "/Music.active"));
    EXPECT_TRUE(p.flag(480, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(600, "/Actor.position"), (std::vector<float>{0, 0.5f, 0})) << "Retry reloaded the level";
    EXPECT_TRUE(p.flag(600, "/UI/StartPanel.active"));
}

TEST(ControllerPlaythroughs, TheTouchLevelRunsItsTrackToTheFinishGate) {
    const TracedRun run =
        runScene({.scene = "11",
                  .input = kScripts + "touch-finish.txt",
                  .frames = 1300,
                  .every = 10,
                  .watches = {"/Runner.position", "/Runner.active", "/Song.active", "/UI/StartPanel.active",
                              "/UI/DiePanel.active", "/UI/FinishPanel.active", "/Props/Lamps.active",
                              "/Props/Flag.active", "/Props/Curtain.active", "/Props/Block.position",
                              "/Main Camera.position"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(30, "/UI/StartPanel.active"));
    EXPECT_FALSE(p.flag(100, "/UI/StartPanel.active"));
    EXPECT_TRUE(p.flag(100, "/Song.active"));
    EXPECT_GT(p.vec(250, "/Runner.position")[1], 1) << "thrown by the launch pad";
    // The runner rides at y 0.45, and the 0.01 tolerance means that even the beginning of a fall
    // would fail here. The launch check above uses y 1 as its limit for the same reason.
    EXPECT_NEAR(p.vec(1100, "/Runner.position")[1], 0.45, 0.01) << "still on the track";
    const auto runner = p.vec(1100, "/Runner.position");
    const auto cam = p.vec(1100, "/Main Camera.position");
    EXPECT_NEAR(cam[1] - runner[1], 14, 1) << "the camera follows the marker";
    EXPECT_TRUE(p.flag(1300, "/UI/FinishPanel.active"));
    // The runner vanishes at the gate, so the hidden death panel below is needed to show that it
    // finished and did not die.
    EXPECT_FALSE(p.flag(1300, "/Runner.active")) << "gone through the finish gate";
    EXPECT_FALSE(p.flag(1300, "/UI/DiePanel.active"));
    EXPECT_TRUE(p.flag(1300, "/Props/Lamps.active"));
    EXPECT_TRUE(p.flag(1300, "/Props/Flag.active"));
    EXPECT_FALSE(p.flag(1300, "/Props/Curtain.active"));
    EXPECT_LT(p.vec(1300, "/Props/Block.position")[1], 0);
}

TEST(ControllerPlaythroughs, TheTouchLevelFallsIntoItsKillZoneAndRetryReloadsIt) {
    // This level has no alive flag among its watches, so death is read from its effects: the panel
    // comes up and the song object goes inactive.
    const TracedRun run = runScene(
        {.scene = "11",
         .input = kScripts + "touch-fall.txt",
         .frames = 260,
         .every = 10,
         .watches = {"/Runner.position", "/Song.active", "/UI/DiePanel.active", "/UI/StartPanel.active"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(220, "/UI/DiePanel.active")) << "the trigger under the course shows the death panel";
    EXPECT_FALSE(p.flag(220, "/Song.active")) << "and stops the song";
    // Only x is compared, and exactly: it must be back at 0, the start of the course.
    EXPECT_EQ(p.vec(260, "/Runner.position")[0], 0) << "Retry reloaded the level";
    EXPECT_TRUE(p.flag(260, "/UI/StartPanel.active"));
}

} // namespace lr::test
