// The plain cube line: the start tap, turns on grounded taps only, the trail, and the burst
// and restart prompt on "Death".
#include "game/controllers/cube_movement.h"

#include "controller_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace lr::test {
using game::CubeMovement;

namespace {
// `extra` is pasted in after the actor, still inside `objects`, so it must hold whole list items
// at the same two-space indent. The floor's top is at y 0 (centre -0.5, height 1), so an actor at
// y 0.5 with a 0.8 box has its underside at 0.1.
std::string cubeScene(const std::string& actorAt, const std::string& extra = "") {
    return R"(
assets:
  materials: {trail: {color: [1, 0.6, 0.1, 1]}}
objects:
  - {name: Floor, primitive: cube, position: [0, -0.5, 0], scale: [400, 1, 400]}
  - {name: Music, active: false}
  - {name: StartText}
  - {name: RestartText, active: false}
  - {name: RestartButton, active: false}
  - name: Actor
    position: )" +
           actorAt + R"(
    rotation: [0, 90, 0]
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: CubeMovement, Actor: /Actor, music: /Music, mat: trail, speed: 0.2, StartText: /StartText,
         RestartText: /RestartText, Restartbutton: /RestartButton}
)" + extra;
}

// The Rigidbody test separates debris from trail cubes, so the death test can expect exactly three
// pieces however much trail was laid before the crash.
std::vector<GameObject*> cubesWithBodies(Scene& scene) {
    std::vector<GameObject*> out;
    for (GameObject* root : scene.roots())
        if (root->name == "Cube" && root->getComponent<Rigidbody>()) out.push_back(root);
    return out;
}
} // namespace

class CubeMovementTest : public ControllerFixture {
  protected:
    CubeMovement& cm() { return comp<CubeMovement>("/Actor"); }
    float yaw() { return at("/Actor").transform().eulerAngles().y; }
};

TEST_F(CubeMovementTest, TheStartTapCountsAsTheFirstTurnAndLaterGroundedTapsAlternate) {
    load(cubeScene("[0, 0.5, 0]"));
    frames(3);
    EXPECT_EQ(positionOf("/Actor"), (Vector3{0, 0.5f, 0})) << "waiting";
    key(Key::Space);
    EXPECT_FALSE(at("/StartText").activeSelf());
    EXPECT_TRUE(at("/Music").activeSelf());
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "snaps from 90 to 0 at once";
    EXPECT_NEAR(positionOf("/Actor").x, 0.2f, 1e-4f) << "the start frame's move used the old facing";
    tap();
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    tap();
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
    // Four quarter steps add up to a single 0.02 s physics step, so four new objects show that the
    // trail follows frames, not steps.
    const std::size_t trail = scene().objectCount();
    frames(4, kStep / 4);
    EXPECT_EQ(scene().objectCount(), trail + 4)
        << "one trigger cube a grounded frame, whatever the frame time";
    EXPECT_TRUE(scene().roots().back()->getComponent<BoxCollider>()->isTrigger());
}

TEST_F(CubeMovementTest, ATapInTheAirNeitherTurnsNorCounts) {
    load(cubeScene("[0, 5, 0]"));
    frames(1);
    tap();
    tap();
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(positionOf("/Actor").x, 0.4f, 1e-4f) << "it still moves";
    // Puts the line, already started in the air, on the floor, so the next tap is its first
    // grounded one.
    at("/Actor").transform().setPosition({0, 0.5f, 0});
    tap();
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the first counted turn faces 0";
}

TEST_F(CubeMovementTest, DeathBurstsTheLineWhereItsLastMoveBeganAndOffersTheRestart) {
    load(cubeScene("[0, 0.5, 0]", R"(  - {name: Spike, tag: Death, primitive: cube, position: [0, 0.5, 2]}
  - {name: Near, tag: death, primitive: cube, position: [-2, 0.5, 0]}
)"));
    frames(1);
    tap(); // faces +z now
    // Ten moves of 0.2 would reach z 2.0. The spike's near face is at 1.5 and the box reaches 0.4
    // ahead of its centre, so they meet at z 1.1, during the sixth move.
    frames(10);
    EXPECT_FALSE(cm().isAlive);
    EXPECT_FALSE(cm().Started);
    EXPECT_FALSE(at("/Music").activeSelf());
    EXPECT_TRUE(at("/RestartText").activeSelf());
    EXPECT_TRUE(at("/RestartButton").activeSelf());
    auto debris = cubesWithBodies(scene());
    ASSERT_EQ(debris.size(), 3u);
    EXPECT_LT(debris[0]->transform().position().z, 2.0f) << "born short of the spike, where the move began";
    const std::size_t objects = scene().objectCount();
    // This tap sets Started again although isAlive stays false, so the object count is what shows
    // that the dead line stays idle.
    tap();
    frames(2);
    EXPECT_TRUE(cm().Started);
    EXPECT_EQ(scene().objectCount(), objects) << "a dead line neither moves nor lays trail";
}

} // namespace lr::test
