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

TEST(ControllerPlaythroughs, TheRoadLevelRunsToItsFinishCollectingOnTheWay) {
    const TracedRun run = runScene({.scene = "main", .input = kScripts + "road-finish.txt", .frames = 1460, .every = 10,
                                    .watches = {"/Head.position", "/Head:line.alive", "/Head:line.offset",
                                                "/Gems/Dia0_35.scale", "/Gems/Dia12_70.scale",
                                                "/Gems/Crown1:Light.enabled", "/Gems/Crown2:Light.enabled",
                                                "/Scenery/Lanterns.active", "/Scenery/Curtain.active",
                                                "/Scenery/Gate.position", "/Scenery/Boulder.position",
                                                "/Song:AudioSource.isPlaying", "/Head:AudioSource.enabled",
                                                "tag:Untagged"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_EQ(p.num(1460, "/Head:line.alive"), 1) << "no wall, glass or air touched";
    EXPECT_EQ(p.num(1460, "/Song:AudioSource.isPlaying"), 1);
    EXPECT_EQ(p.num(1460, "/Head:AudioSource.enabled"), 1);
    EXPECT_EQ(p.vec(1420, "/Head:line.offset"), (std::vector<float>{-32, 44, -32})) << "the finish pulled the camera back";
    EXPECT_EQ(p.vec(1380, "/Head:line.offset"), (std::vector<float>{-8, 11, -8}));
    EXPECT_LE(p.vec(1460, "/Gems/Dia0_35.scale")[2], 0) << "diamonds on the road are taken";
    EXPECT_LE(p.vec(1460, "/Gems/Dia12_70.scale")[2], 0);
    EXPECT_EQ(p.num(1460, "/Gems/Crown1:Light.enabled"), 1) << "both crowns taken";
    EXPECT_EQ(p.num(1460, "/Gems/Crown2:Light.enabled"), 1);
    EXPECT_EQ(p.num(1460, "/Scenery/Lanterns.active"), 1);
    EXPECT_EQ(p.num(1460, "/Scenery/Curtain.active"), 0);
    EXPECT_NEAR(p.vec(1460, "/Scenery/Gate.position")[1], 8, 1e-3);
    EXPECT_LT(p.vec(1460, "/Scenery/Boulder.position")[1], 0) << "the boulder fell into the sea";
    EXPECT_GT(p.num(1460, "tag:Untagged"), 1400) << "a tail piece every frame";
}

TEST(ControllerPlaythroughs, TheRoadLevelDiesInTheFirstWallAndRRestartsIt) {
    const TracedRun run = runScene({.scene = "main", .input = kScripts + "road-wall.txt", .frames = 260, .every = 10,
                                    .watches = {"/Head.position", "/Head:line.alive", "/Head/Burst.active",
                                                "/Main Camera:AudioSource.enabled", "scene"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_EQ(p.num(190, "/Head:line.alive"), 0);
    EXPECT_EQ(p.num(190, "/Head/Burst.active"), 1);
    EXPECT_EQ(p.num(190, "/Main Camera:AudioSource.enabled"), 1);
    EXPECT_NEAR(p.vec(190, "/Head.position")[2], 18, 0.5) << "stopped at the wall past the first corner";
    EXPECT_EQ(p.vec(220, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "R reloaded the level";
    EXPECT_EQ(p.num(260, "/Head:line.alive"), 1);
    EXPECT_GT(p.vec(260, "/Head.position")[2], 5);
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

TEST(ControllerPlaythroughs, TheFlagCourseRunsItsTrackIntoTheClosingWall) {
    const TracedRun run = runScene({.scene = "10", .input = kScripts + "flag-run.txt", .frames = 1300, .every = 10,
                                    .watches = {"/Actor.position", "/Actor:playmovement.isAlive", "/Music.active",
                                                "/Props/Lamps.active", "/Props/Shade.active", "/Props/Gate.position",
                                                "/Props/Sign.position", "static:playmovement.loopCount"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Trace& p = run.trace;
    EXPECT_EQ(p.num(1200, "/Actor:playmovement.isAlive"), 1);
    EXPECT_GT(p.vec(1200, "/Actor.position")[0], 100) << "far along the track";
    EXPECT_EQ(p.num(1300, "/Actor:playmovement.isAlive"), 0);
    EXPECT_EQ(p.num(1300, "/Music.active"), 0);
    EXPECT_EQ(p.num(1300, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.num(1300, "/Props/Shade.active"), 0);
    EXPECT_NEAR(p.vec(1300, "/Props/Gate.position")[1], 7, 1e-3);
    EXPECT_GT(p.vec(1300, "/Props/Sign.position")[1], p.vec(10, "/Props/Sign.position")[1] + 8);
    EXPECT_EQ(p.num(1300, "static:playmovement.loopCount"), 1083) << "one count per physics step";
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
