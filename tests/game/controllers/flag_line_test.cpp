// The flag-steered line: the heading a tap picks from the physics step count, movement per
// frame, the trail, and the burst on "obstacle".
#include "game/controllers/flag_line.h"

#include "controller_fixture.h"
#include "platform/physics/rigidbody.h"

namespace lr::test {
using game::playmovement;

namespace {
std::string flagScene(const std::string& actorAt = "[0, 0.5, 0]", const std::string& extra = "") {
    return R"(
assets:
  materials: {trail: {color: [0.2, 0.8, 1, 1]}}
objects:
  - {name: Floor, primitive: cube, position: [0, -0.5, 0], scale: [400, 1, 400]}
  - {name: Music, active: false}
  - name: Actor
    tag: Player
    position: )" +
           actorAt + R"(
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: playmovement, Actor: /Actor, music: /Music, mat: trail, speed: 0.25}
)" + extra;
}
} // namespace

class FlagLineTest : public ControllerFixture {
  protected:
    playmovement& pm() { return comp<playmovement>("/Actor"); }
    float yaw() { return at("/Actor").transform().eulerAngles().y; }
};

TEST_F(FlagLineTest, TheStepCountsParityAtATapPicksTheHeadingShownAtTheNextStep) {
    load(flagScene());
    frames(2);
    EXPECT_EQ(playmovement::loopCount, 2) << "counted while waiting";
    tap(); // frame 3: three steps so far, odd
    EXPECT_TRUE(pm().Started);
    EXPECT_TRUE(at("/Music").activeSelf());
    EXPECT_TRUE(pm().diriction);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the facing changes at the next physics step";
    frames(1);
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);

    tap(); // frame 5: two steps later, odd again
    EXPECT_TRUE(pm().diriction) << "an even number of steps apart: the same heading";
    tap(); // frame 6: one step later
    EXPECT_FALSE(pm().diriction) << "an odd number of steps apart: the other heading";
    tap(kStep / 4); // frame 7 runs no physics step
    EXPECT_FALSE(pm().diriction) << "no step apart: the same heading";
}

TEST_F(FlagLineTest, TheActorMovesSpeedPerFrameWhateverTheFrameTime) {
    load(flagScene());
    frames(1);
    tap(kStep / 4);
    frames(7, kStep / 4);
    auto travelled = [&] {
        return positionOf("/Actor").x + positionOf("/Actor").z;
    }; // along one axis at a time
    EXPECT_NEAR(travelled(), 8 * 0.25f, 1e-4f);
    frames(2, 2 * kStep);
    EXPECT_NEAR(travelled(), 10 * 0.25f, 1e-4f) << "no time scaling";
    EXPECT_EQ(scene().objectCount(), 3u + 10u) << "one trail cube a grounded frame";
}

TEST_F(FlagLineTest, ATapInTheAirOnlySwitchesTheMusicOn) {
    load(flagScene("[0, 5, 0]"));
    frames(3);
    tap(); // odd count, yet no heading change off the ground
    EXPECT_TRUE(at("/Music").activeSelf());
    EXPECT_FALSE(pm().onGround);
    EXPECT_FALSE(pm().diriction);
    EXPECT_EQ(scene().objectCount(), 3u) << "no trail in the air";
}

TEST_F(FlagLineTest, AnObstacleBurstsTheLineAtTheStartOfItsLastMove) {
    load(flagScene("[0, 0.5, 0]", R"(  - {name: Block, tag: obstacle, primitive: cube, position: [0, 0.5, 3]}
  - {name: Soft, tag: Obstacle, primitive: cube, position: [0, 0.5, 1.5], components: [{type: BoxCollider, isTrigger: true}]}
)"));
    frames(1);
    tap(); // an even count: facing 0, along +z
    frames(20);
    EXPECT_FALSE(pm().isAlive);
    EXPECT_FALSE(pm().Started);
    EXPECT_FALSE(at("/Music").activeSelf());
    const Vector3 last = pm().pos;
    std::vector<Rigidbody*> debris;
    for (GameObject* root : scene().roots())
        if (auto* rb = root->getComponent<Rigidbody>(); rb && root->name == "Cube") debris.push_back(rb);
    EXPECT_EQ(debris.size(), 3u);
    EXPECT_LT(last.z, 3.0f - 0.8f) << "where the last move began, short of the block";

    tap();
    frames(3);
    EXPECT_TRUE(pm().Started);
    EXPECT_TRUE(at("/Music").activeSelf());
    EXPECT_EQ(pm().pos, last) << "a dead line makes no more moves";
}

TEST_F(FlagLineTest, UturnModeFacesTheActorAtOnceAndCountsTheTap) {
    load(flagScene());
    playmovement::uturn = true;
    frames(2);
    tap(); // count 3 is odd: 90 degrees, then the count moves on
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    EXPECT_EQ(playmovement::loopCount, 4);
    EXPECT_FALSE(pm().diriction);
    frames(1);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the next step sets the facing back from the flag";
    tap(); // count 6 after this frame's step: even
    EXPECT_NEAR(yaw(), 180.0f, 1e-3f);
}

} // namespace lr::test
