// The committed playthroughs of the four controller levels, run through the runner on the
// build's scene list: each reaches its end (or its death) with the course's props fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

}  // namespace

TEST(ControllerPlaythroughs, TheRoadLevelRunsToItsFinishWithTheSong) {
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
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_TRUE(p.flag(40, "/UI/StartPanel.active")) << "the prompt is up before the start";
    EXPECT_FALSE(p.flag(80, "/UI/StartPanel.active"));
    EXPECT_TRUE(p.flag(5560, "/Head:line.alive")) << "no wall, glass or sea touched on the way";
    EXPECT_EQ(p.vec(5560, "/Head:line.offset"), (std::vector<float>{-9, 11.5f, -9}));
    const long finished = p.firstTrue("/UI/FinishPanel.active");
    EXPECT_GE(finished, 5580) << "the finish lies at 92 s of the song";
    EXPECT_LE(finished, 5600);
    EXPECT_EQ(p.vec(5600, "/Head:line.offset"), (std::vector<float>{-36, 46, -36}))
        << "the camera pulls back";
    EXPECT_TRUE(p.flag(5700, "/Song:AudioSource.isPlaying"));
    EXPECT_FALSE(p.flag(5840, "/Song:AudioSource.isPlaying")) << "the song ends with the road";
    EXPECT_FALSE(p.flag(5840, "/UI/DiePanel.active")) << "running off the end after the finish is no death";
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
    EXPECT_NEAR(p.vec(360, "/Head.position")[2], 61.25f, 0.5f) << "stopped by the wall past the first corner";
    EXPECT_TRUE(p.flag(410, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(430, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "R reloaded the level";
    EXPECT_FALSE(p.flag(430, "/UI/DiePanel.active"));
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
    EXPECT_TRUE(p.flag(1200, "/Head:line.alive"));
    EXPECT_LT(p.vec(1300, "/Head.position")[1], -3) << "off the edge and falling";
    EXPECT_FALSE(p.flag(1400, "/Head:line.alive")) << "the sea under the road is the kill volume";
    EXPECT_TRUE(p.flag(1400, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(1540, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "Retry reloaded the level";
    EXPECT_TRUE(p.flag(1540, "/UI/StartPanel.active"));
}

TEST(ControllerPlaythroughs, TheCubeLevelJumpsTeleportsDiesAtTheEndAndRestarts) {
    const TracedRun run = runScene({.scene = "2", .input = kScripts + "cube-run.txt", .frames = 1420, .every = 10,
                                    .watches = {"/Actor.position", "/Actor:CubeMovement.isAlive",
                                                "/UI/StartText.active", "/UI/RestartText.active",
                                                "/UI/RestartButton.active", "/Music:AudioSource.isPlaying",
                                                "/Props/Lamps.active", "/Props/Dark.active", "/Props/ExitGlow.active",
                                                "/Props/PortalGlow.active", "/Props/Block.position", "scene"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_EQ(p.num(60, "/UI/StartText.active"), 0);
    EXPECT_EQ(p.num(60, "/Music:AudioSource.isPlaying"), 1);
    EXPECT_GT(p.vec(350, "/Actor.position")[1], 2) << "over the gap off the launch pad";
    EXPECT_EQ(p.num(1320, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.num(1320, "/Props/Dark.active"), 0);
    EXPECT_EQ(p.num(1320, "/Props/ExitGlow.active"), 1) << "through the portal";
    EXPECT_EQ(p.num(1320, "/Props/PortalGlow.active"), 0);
    EXPECT_LT(p.vec(1320, "/Props/Block.position")[1], 0);
    EXPECT_EQ(p.num(1320, "/Actor:CubeMovement.isAlive"), 1) << "alive to the end of the track";
    EXPECT_EQ(p.num(1400, "/Actor:CubeMovement.isAlive"), 0) << "then the closing wall";
    EXPECT_EQ(p.num(1400, "/UI/RestartButton.active"), 1);
    EXPECT_EQ(p.num(1400, "/UI/RestartText.active"), 1);
    EXPECT_EQ(p.num(1400, "/Music:AudioSource.isPlaying"), 0);
    EXPECT_EQ(p.num(1420, "/UI/StartText.active"), 1) << "the restart button reloaded build index 2";
    EXPECT_EQ(p.vec(1420, "/Actor.position"), (std::vector<float>{0, 0.5f, 0}));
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
    EXPECT_TRUE(p.flag(5400, "/Actor:playmovement.isAlive")) << "no gate, rock or sea touched";
    EXPECT_TRUE(p.flag(5400, "/Music.active"));
    const long finished = p.firstTrue("/UI/FinishPanel.active");
    EXPECT_GE(finished, 5440) << "the finish lies at 90 s of the song";
    EXPECT_LE(finished, 5480);
    EXPECT_TRUE(p.flag(5760, "/Props/Lamps.active"));
    EXPECT_FALSE(p.flag(5760, "/Props/Shade.active"));
    EXPECT_GT(p.vec(5760, "/Props/Gate.position")[1], 10) << "the arch lifted";
    EXPECT_GT(p.vec(5760, "/Props/Sign.position")[1], p.vec(20, "/Props/Sign.position")[1] + 30);
    EXPECT_FALSE(p.flag(5760, "/UI/DiePanel.active")) << "running off the end after the finish is no death";
}

TEST(ControllerPlaythroughs, TheFlagLevelBurstsOffTheIceAndRetryRestartsIt) {
    const TracedRun run =
        runScene({.scene = "flag",
                  .input = kScripts + "flag-sea.txt",
                  .frames = 440,
                  .every = 10,
                  .watches = {"/Actor.position", "/Actor:playmovement.isAlive", "/Music.active",
                              "/UI/DiePanel.active", "/UI/StartPanel.active"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_FALSE(p.flag(200, "/Actor:playmovement.isAlive")) << "the sea under the band is the kill volume";
    EXPECT_FALSE(p.flag(200, "/Music.active"));
    EXPECT_TRUE(p.flag(260, "/UI/DiePanel.active"));
    EXPECT_EQ(p.vec(440, "/Actor.position"), (std::vector<float>{0, 0.5f, 0})) << "Retry reloaded the level";
    EXPECT_TRUE(p.flag(440, "/UI/StartPanel.active"));
}

TEST(ControllerPlaythroughs, TheTouchCourseRunsToTheEndOfItsTrackAndFalls) {
    const TracedRun run = runScene({.scene = "11", .input = kScripts + "touch-run.txt", .frames = 1300, .every = 10,
                                    .watches = {"/Runner.position", "/Runner:playercon.click", "/Song.active",
                                                "/Props/Lamps.active", "/Props/Flag.active", "/Props/Curtain.active",
                                                "/Props/Block.position", "/Main Camera.position"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_EQ(p.num(100, "/Song.active"), 1);
    EXPECT_GT(p.vec(250, "/Runner.position")[1], 1) << "thrown by the launch pad";
    EXPECT_NEAR(p.vec(1100, "/Runner.position")[1], 0.45, 0.01) << "still on the track";
    EXPECT_LT(p.vec(1300, "/Runner.position")[1], -5) << "ran off its end";
    EXPECT_EQ(p.num(1300, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.num(1300, "/Props/Flag.active"), 1);
    EXPECT_EQ(p.num(1300, "/Props/Curtain.active"), 0);
    EXPECT_LT(p.vec(1300, "/Props/Block.position")[1], 0);
    const auto runner = p.vec(1100, "/Runner.position");
    const auto cam = p.vec(1100, "/Main Camera.position");
    EXPECT_NEAR(cam[1] - runner[1], 14, 1) << "the camera follows the marker";
}

}  // namespace lr::test
