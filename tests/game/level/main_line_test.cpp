// The line: waiting for the turn key, the song, turns by parity, the tail it lays and breaks,
// death on an "Obstacle" with debris, the finish, and the level's end from the song.
#include <cmath>

#include "game/level/destroy_tail.h"
#include "main_line_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace lr::test {

namespace {
// The fixture's own frames last 1/60 s too, so at the default speed of 12 the line covers 12 / 60
// = 0.2 units a frame, which the distances below rely on.
constexpr float kFrame = 1.0f / 60.0f;
} // namespace

class MainLineTest : public LevelFixture {
  protected:
    // Trail segments and death debris both carry this tag; tests tell them apart by the Rigidbody
    // that only debris has. The search runs anew on each call, so the result reflects the current
    // scene.
    std::vector<GameObject*> tails() { return scene().findWithTag("Tail"); }
};

// An odd loopCount heads along z at yaw 0 and an even one along x at yaw 90: the start leaves 3,
// the tap makes it 4, the next key press 5.
TEST_F(MainLineTest, WaitsForTheTurnKeyThenRunsWithTheSongAndTurnsByParity) {
    play();
    step(30);
    pointer(); // a tap does not start the run
    EXPECT_FALSE(line().started);
    EXPECT_FALSE(song().isPlaying());
    EXPECT_NEAR(linePos().z, 0, 1e-4);

    press(Key::Space);
    EXPECT_TRUE(line().started);
    EXPECT_TRUE(song().isPlaying());
    EXPECT_EQ(line().loopCount, 3);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    step(10);
    // The press is itself a frame, so 1 + 10 frames give 11 * 0.2 = 2.2 units.
    EXPECT_NEAR(linePos().z, 11 * 12 * kFrame, 0.02) << "the start frame moves too";
    EXPECT_NEAR(linePos().x, 0, 1e-3);

    pointer();
    EXPECT_NEAR(yaw(), 90, 1e-3);
    EXPECT_EQ(line().loopCount, 4);
    const float x = linePos().x;
    step(10);
    EXPECT_NEAR(linePos().x - x, 10 * 12 * kFrame, 0.02);
    press(Key::Space);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    EXPECT_EQ(line().loopCount, 5);
}

TEST_F(MainLineTest, SegmentsGrowFromWhereTheyAreLaidAndBreakAwayAfterTheDelay) {
    play(LevelParts::withLine(", tailDelayToBroke: 1"));
    press(Key::Space);
    step(); // the segment of the start turn is laid and grows once
    ASSERT_EQ(tails().size(), 1u);
    GameObject* first = tails().front();
    EXPECT_NE(first->getComponent<game::DestroyTail>(), nullptr);
    // A segment's position is its centre, so each end lies half its z scale away. Growth has to
    // move the centre and the scale together to hold this end still.
    const float backEnd = first->transform().position().z - first->transform().localScale().z / 2;
    step(19);
    Transform& seg = first->transform();
    EXPECT_NEAR(seg.position().z - seg.localScale().z / 2, backEnd, 1e-3) << "the back end stays put";
    EXPECT_NEAR(seg.position().z + seg.localScale().z / 2, linePos().z, 1e-3) << "the front end keeps pace";

    pointer(); // a new segment; the first stops growing and breaks away 1 s after it started
    step(40);
    EXPECT_EQ(tails().size(), 2u);
    step(30);
    ASSERT_EQ(tails().size(), 1u);
    // Compare the address only: the segment that first pointed to has left the scene by now.
    EXPECT_NE(tails().front(), first);

    // Breaking while still growing: the newest segment keeps the length the line covers in the delay.
    step(120);
    GameObject* current = tails().front();
    // The line has gone straight for 190 frames since the tap, about 38 units, yet the segment
    // stays near 12 units long: its back end is used up as fast as the front grows.
    EXPECT_NEAR(current->transform().localScale().z, 12 * 1.0f, 0.5f) << "about speed x delay";
    EXPECT_TRUE(current->getComponent<game::DestroyTail>()->DestroyScale);
}

TEST_F(MainLineTest, OnlyAnObstacleTaggedObstacleKillsAndThrowsThreeDebrisCubes) {
    struct Case {
        const char* tag;
        bool dies;
    };
    for (Case c : {Case{"Obstacle", true}, Case{"obstacle", false}, Case{"Death", false}}) {
        SCOPED_TRACE(c.tag);
        // Each case builds a new engine and level, so nothing fetched in one round may be used in
        // the next. The block's near face is at z = 3.5, and 40 frames at 0.2 units are ample to
        // reach it.
        play(LevelParts::withObjects(across("Block", c.tag, 4)));
        press(Key::Space);
        step(40);
        EXPECT_EQ(line().isAlive, !c.dies);
        int debris = 0;
        for (GameObject* t : tails())
            debris += t->getComponent<Rigidbody>() != nullptr;
        EXPECT_EQ(debris, c.dies ? 3 : 0);
        if (!c.dies) continue;
        const float z = linePos().z;
        step(60);
        // A line still running would cover 12 units in these 60 frames.
        EXPECT_NEAR(linePos().z, z, 0.3) << "a dead line stands";
        EXPECT_LT(song().volume(), 0.75f) << "the song fades out after a death";
        int again = 0;
        for (GameObject* t : tails())
            again += t->getComponent<Rigidbody>() != nullptr;
        // The dead line stays at the block, so an unchanged count shows that the death threw its
        // debris only once.
        EXPECT_EQ(again, 3);
    }
}

TEST_F(MainLineTest, SegmentsCentreCubesAndDebrisKeepTheColourTheLineHadWhenTheyWereMade) {
    // The 5 s delay outlasts the 42 frames played here, so the first segment is still there to be
    // counted.
    play(LevelParts::withLine(", hasCenterTail: true, tailDelayToBroke: 5", across("Block", "Obstacle", 4)));
    MeshRenderer& lineLook = *object("/Line").getComponent<MeshRenderer>();
    const Color first = lineLook.color();
    press(Key::Space);
    step();
    ASSERT_EQ(tails().size(), 1u);
    ASSERT_EQ(scene().findWithTag("CenteredTail").size(), 1u);
    // The change falls between laying the segment and the crash, so the old colour on the segment
    // and green on the debris show when each piece took its colour.
    lineLook.setColor(Color::green()); // a fade recolours the line
    step(40);
    ASSERT_FALSE(line().isAlive);
    for (GameObject* piece : scene().findWithTag("CenteredTail"))
        EXPECT_EQ(piece->getComponent<MeshRenderer>()->color(), first) << "centre cube";
    int segments = 0, debris = 0;
    for (GameObject* piece : tails()) {
        const bool thrown = piece->getComponent<Rigidbody>() != nullptr;
        (thrown ? debris : segments) += 1;
        EXPECT_EQ(piece->getComponent<MeshRenderer>()->color(), thrown ? Color::green() : first);
    }
    EXPECT_EQ(segments, 1);
    EXPECT_EQ(debris, 3);
    tails().front()->getComponent<MeshRenderer>()->setColor(Color::black());
    EXPECT_EQ(lineLook.color(), Color::green()) << "a piece of trail has a look of its own";
}

TEST_F(MainLineTest, TheFinishTurnsTheLineDiagonallyAndTakesAwayControl) {
    play(LevelParts::withObjects(across("Goal", "Finish", 4, true)));
    press(Key::Space);
    // The goal is a trigger, so the line passes through it rather than being stopped.
    ASSERT_TRUE(stepUntil([&] { return line().Finished; }, 120));
    EXPECT_NEAR(yaw(), 45, 1e-3);
    EXPECT_FALSE(line().controlable);
    pointer();
    EXPECT_NEAR(yaw(), 45, 1e-3) << "no turns after the finish";
    const Vector3 p = linePos();
    step(30);
    EXPECT_NEAR(linePos().x - p.x, linePos().z - p.z, 0.05) << "it keeps moving on the diagonal";
    // Thirty frames at 0.2 units make 6 along the diagonal, or about 4.2 on each axis.
    EXPECT_GT(linePos().x - p.x, 3);
}

TEST_F(MainLineTest, StartGameUsesFixedHeadingsAndKeepsTheTurnCounter) {
    struct Case {
        int loopCount;
        float yaw;
    };
    // The TurnBlock angles of 30 and 60 are decoys: had StartGame read them, the yaw would not be
    // 0 or 90. Parity still picks the heading, 1 giving 0 and 4 giving 90.
    for (Case c : {Case{1, 0}, Case{4, 90}}) {
        play(LevelParts::withLine(", loopCount: " + std::to_string(c.loopCount) +
                                  ", TurnBlock1: [0, 30, 0], TurnBlock2: [0, 60, 0]"));
        call("/Line", "MainLine.StartGame");
        EXPECT_TRUE(line().started);
        EXPECT_TRUE(song().isPlaying());
        EXPECT_NEAR(yaw(), c.yaw, 1e-3);
        EXPECT_EQ(line().loopCount, c.loopCount);
    }
}

TEST_F(MainLineTest, TheLevelEndsAtTheAuthorsMarkOrAtTheEndOfTheSong) {
    struct Case {
        float set, expected;
    };
    // The fixture's song lasts 150 s. A mark of 200 lies past its end and is cut to 150, 100 is
    // kept, and 0 counts as no mark and takes the song's length.
    for (Case c : {Case{200, 150}, Case{100, 100}, Case{0, 150}}) {
        play(LevelParts::withLine(", theEndOfLevelDuration: " + std::to_string(c.set)));
        EXPECT_FLOAT_EQ(line().theEndOfLevelDuration, c.expected);
    }
}

TEST_F(MainLineTest, NoTurnsInTheAirAndALightenedLineRegainsItsMassOnLanding) {
    // The flight and landing take at most about 320 frames, some 5.3 s, so with a delay of 10 no
    // segment breaks away and upsets the count at the end.
    play(LevelParts::withLine(", tailDelayToBroke: 10"));
    press(Key::Space);
    step(5);
    Rigidbody& body = *object("/Line").getComponent<Rigidbody>();
    // The test stands in for a jump: it raises the flag and lightens the body, since at the usual
    // mass of 100 the same force would give only a hundredth of the speed.
    line().recentlyJumping = true;
    body.setMass(1);
    body.AddForce({0, 500, 0});
    ASSERT_TRUE(stepUntil([&] { return !line().onGround; }, 10));
    // Counted in the air, before the tap, so the final count of one more covers both the ignored
    // turn, which lays nothing, and the landing, which lays one.
    const std::size_t segments = tails().size();
    pointer();
    EXPECT_NEAR(yaw(), 0, 1e-3) << "a turn in the air is ignored";
    EXPECT_FLOAT_EQ(body.mass(), 1);
    ASSERT_TRUE(stepUntil([&] { return line().onGround; }, 300));
    step(2);
    EXPECT_FLOAT_EQ(body.mass(), 100);
    EXPECT_FALSE(line().recentlyJumping);
    EXPECT_EQ(tails().size(), segments + 1) << "a new segment starts where the line landed";
}

TEST_F(MainLineTest, TheRestartKeyReloadsTheLevel) {
    play();
    press(Key::Space);
    step(10);
    press(Key::R);
    step();
    // The reload replaces the scene's objects; line() looks its object up by path on every call
    // and so reads the new line, where a reference kept from before would dangle.
    EXPECT_FALSE(line().started);
    EXPECT_NEAR(linePos().z, 0, 1e-4);
}

TEST_F(MainLineTest, AuthoringKeysMarkTheEndAndClearTheTrail) {
    play(LevelParts::withLine(", hasCenterTail: true"));
    press(Key::Space);
    step(30);
    pointer();
    step(3);
    // One centre cube comes from the start and one from the tap.
    EXPECT_EQ(scene().findWithTag("CenteredTail").size(), 2u);
    press(Key::A);
    // The key sets the level's end to the song's current time; the tolerance of 0.02 s leaves room
    // for one frame of 0.0167 s.
    EXPECT_NEAR(line().theEndOfLevelDuration, song().time(), 0.02);
    // Key 1 clears what is tagged Tail and key 2 the centre cubes; each gets another frame before
    // the scene is searched.
    press(Key::Alpha1);
    step();
    EXPECT_TRUE(tails().empty());
    press(Key::Alpha2);
    step();
    EXPECT_TRUE(scene().findWithTag("CenteredTail").empty());
}

} // namespace lr::test
