// Crowns: counted on the first pass, uncounted on the next, and the restart from the last one
// collected puts back the line, the song and the camera behind the session's fade.
#include "main_line_fixture.h"

namespace lr::test {

namespace {
// A crown across the course at `z`, with its picture, and a spawn point at `spawnZ`.
std::string crown(const std::string& name, float z, float spawnZ, int targetTurn) {
    // Each piece is a complete list entry ending in a newline, so crowns and kWall can be joined
    // with +. The picture and the spawn point are found by absolute path, so two crowns in one
    // level need different names. The width of 100 lets the line meet the crown wherever it is in
    // x.
    return "  - name: " + name + "\n    position: [0, 1, " + std::to_string(z) +
           "]\n    scale: [100, 1, 1]\n    components:\n      - {type: BoxCollider, isTrigger: true}\n"
           "      - {type: Checkpoint, TargetTurn: " +
           std::to_string(targetTurn) + ", CrownObject: /" + name + "/Picture, SpawnPoint: /" + name +
           "Spawn}\n    children: [{name: Picture}]\n  - {name: " + name + "Spawn, position: [0, 1, " +
           std::to_string(spawnZ) + "]}\n";
}
// Stands beyond the crowns the tests place, at z 7 at the furthest, so the line collects them
// before it breaks here.
const std::string kWall =
    "  - {name: Wall, tag: Obstacle, position: [0, 1, 12], scale: [100, 1, 1], primitive: cube}\n";
} // namespace

class CheckpointTest : public LevelFixture {
  protected:
    game::Checkpoint& crownAt(const std::string& path) {
        return *object(path).getComponent<game::Checkpoint>();
    }
    game::NewCameraController& camera() {
        return *object("/Main Camera").getComponent<game::NewCameraController>();
    }
    // The level needs an obstacle in the line's way, such as kWall. The press starts a fresh run
    // or resumes one after a restart, and the five extra frames let the session respond to the
    // death before a test looks at it.
    void runToDeath() {
        press(Key::Space);
        ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 200));
        step(5);
    }
};

TEST_F(CheckpointTest, ARestartPutsBackTheLineTheSongAndTheCameraAtTheCrown) {
    play(LevelParts::withLine(", tailDelayToBroke: 5", crown("Crown", 4, 2, 1) + kWall));
    runToDeath();
    game::Checkpoint& c = crownAt("/Crown");
    EXPECT_TRUE(c.Arrived);
    EXPECT_FALSE(object("/Crown/Picture").activeSelf());
    EXPECT_EQ(session().CheckpointGot, 1);
    EXPECT_EQ(session().CheckpointPoint, 1);
    EXPECT_EQ(session().LastChekpointHitted.get(), &c);
    // The line touches the crown's box before its centre at z 4, after about 3 units; at 12 units
    // a second that is 3 / 12 = 0.25 s of song.
    EXPECT_NEAR(c.GetTimeMusic, 3.0f / 12, 0.05f) << "song time when the line reached the crown";
    // The camera's distance as recorded at the crown. The restart has to bring back this value.
    EXPECT_EQ(c.dist, (Vector3{-5, 7, -5}));
    EXPECT_TRUE(active("/UI/Offer"));
    // A camera zone after the crown changed the camera; the restart undoes it.
    camera().ChangeVar({-2, 3, -2}, 4, 4, {0, 1, 0});
    // There must be a tail now, or finding none after the restart would prove nothing.
    EXPECT_FALSE(scene().findWithTag("Tail").empty());

    call("/Session", "GameEditor.TryCheckpoint");
    // Waits only until the screen is covered, not for the end of the restart, because the checks
    // below are about the covered frames.
    ASSERT_TRUE(stepUntil([&] { return session().fadeInFinished; }, 40));
    EXPECT_TRUE(line().isAlive);
    EXPECT_FALSE(line().started);
    EXPECT_EQ(line().loopCount, 1);
    // The spawn point's z, not the crown's own, which is 4.
    EXPECT_NEAR(linePos().z, 2, 1e-3);
    EXPECT_FLOAT_EQ(song().time(), c.GetTimeMusic);
    EXPECT_FALSE(song().isPlaying());
    EXPECT_FLOAT_EQ(song().volume(), 1);
    EXPECT_EQ(camera().Distance, (Vector3{-5, 7, -5}));
    EXPECT_EQ(camera().pivotOffset, Vector3{});
    EXPECT_EQ(camera().Smoothing, 99999) << "snapped while covered";
    EXPECT_FALSE(active("/UI/Offer"));
    EXPECT_TRUE(active("/UI/Starter"));
    press(Key::Space);
    EXPECT_FALSE(line().started) << "the line cannot start during the fade";
    EXPECT_TRUE(scene().findWithTag("Tail").empty());
    object("/Line").transform().setPosition({0, 1, 50});
    step();
    EXPECT_NEAR(linePos().z, 2, 1e-3) << "the crown puts the line back on every covered frame";

    // Reset stays true from the accepted offer until the fade has cleared, and only then can a
    // press start the line.
    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 40));
    EXPECT_FLOAT_EQ(alphaOf("/UI/Fade"), 0);
    step(2);
    EXPECT_EQ(camera().Smoothing, 1) << "the recorded easing is back";
    EXPECT_EQ(camera().RotationSmoothing, 1);
    EXPECT_FALSE(object("/Crown/Picture").activeSelf()) << "a restart does not show the crown again";
    EXPECT_EQ(session().CheckpointPoint, 1);

    press(Key::Space);
    EXPECT_TRUE(line().started);
    EXPECT_TRUE(song().isPlaying());
    EXPECT_NEAR(song().time(), c.GetTimeMusic, 0.02f) << "the song goes on from the crown";
    EXPECT_NEAR(yaw(), 0, 1e-3) << "TargetTurn 1: the first press takes the even heading";
}

TEST_F(CheckpointTest, APauseBeforeTheRunResumesChangesNeitherTheSongNorTheStartHeading) {
    play(LevelParts::withObjects(crown("Crown", 4, 2, 1) + kWall));
    runToDeath();
    call("/Session", "GameEditor.TryCheckpoint");
    // 80 frames cover both halves of the fade, the covering and the clearing.
    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 80));
    const float crownTime = crownAt("/Crown").GetTimeMusic;

    press(Key::Escape);
    EXPECT_TRUE(session().Paused);
    // Pausing a running line takes one off loopCount. Here the line is still waiting, so the count
    // must stay at 1, or the next press would take the other heading.
    EXPECT_EQ(line().loopCount, 1);
    call("/Session", "GameEditor.UnPauseGame"); // the pause panel's resume control
    // Half a second or so of unpaused waiting, in which a song wrongly resumed along with the game
    // would move on from crownTime.
    step(30);
    EXPECT_FALSE(session().Paused);
    EXPECT_FALSE(song().isPlaying()) << "the song waits for the line";
    EXPECT_FLOAT_EQ(song().time(), crownTime);

    press(Key::Space);
    EXPECT_TRUE(line().started);
    EXPECT_NEAR(yaw(), 0, 1e-3) << "the heading TargetTurn 1 gives, as without the pause";
    EXPECT_TRUE(song().isPlaying());
    EXPECT_NEAR(song().time(), crownTime, 0.02f) << "the song goes on from the crown";
}

TEST_F(CheckpointTest, PassingACollectedCrownAgainUncountsItOnce) {
    play(LevelParts::withObjects(crown("Crown", 4, 2, 1) + kWall));
    // The spawn point at z 2 lies before the crown at z 4, so every resumed run crosses it again.
    // CheckpointPoint goes 1 on the first pass and 0 on the second.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        runToDeath();
        // CheckpointGot is not taken back with the point, so the restart is still to be had after
        // the crown is uncounted.
        EXPECT_EQ(session().CheckpointGot, 1);
        EXPECT_EQ(session().CheckpointPoint, restart == 0 ? 1 : 0);
        call("/Session", "GameEditor.TryCheckpoint");
        ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 80));
    }
    // A third pass must leave the count at 0: the crown is neither counted again nor taken off
    // twice.
    runToDeath();
    EXPECT_TRUE(crownAt("/Crown").SecondArrive);
    EXPECT_EQ(session().CheckpointPoint, 0);
    EXPECT_EQ(session().CheckpointGot, 1);
}

TEST_F(CheckpointTest, AWaitingLineInsideACrownLeavesItAlone) {
    // Crown and line are both at z 0 and no key is pressed, so they overlap for all ten frames
    // without a run.
    play(LevelParts::withObjects(crown("Crown", 0, 0, 1)));
    step(10);
    EXPECT_FALSE(crownAt("/Crown").Arrived);
    EXPECT_EQ(session().CheckpointGot, 0);
}

TEST_F(CheckpointTest, TheRestartUsesTheLaterOfTwoCrowns) {
    // The two crowns differ in spawn point and turn count, so z 5 and loopCount 3 can only come
    // from the second; the first would give 1 and 1.
    play(LevelParts::withObjects(crown("First", 3, 1, 1) + crown("Second", 7, 5, 3) + kWall));
    runToDeath();
    EXPECT_EQ(session().CheckpointGot, 2);
    EXPECT_EQ(session().LastChekpointHitted.get(), &crownAt("/Second"));
    call("/Session", "GameEditor.TryCheckpoint");
    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 80));
    EXPECT_NEAR(linePos().z, 5, 1e-3);
    EXPECT_EQ(line().loopCount, 3);
}

} // namespace lr::test
