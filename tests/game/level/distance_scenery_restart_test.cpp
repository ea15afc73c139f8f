// Distance scenery in a played level: a rising cube that kills the line, and what a restart from
// the crown before it puts back while the fade covers the screen.
#include "game/level/animation_by_distance.h"
#include "game/level/appear_up_cube_object.h"
#include "main_line_fixture.h"

namespace lr::test {

namespace {
// A crown at z 10 (spawn point at z 8); a tree beside the course before it and one after it; a
// deadly cube that starts rising out of the ground when the line is 15 units from its place.
const std::string kCourse = R"(  - name: Crown
    position: [0, 1, 10]
    scale: [100, 1, 1]
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: Checkpoint, TargetTurn: 1, CrownObject: /Crown/Picture, SpawnPoint: /Spawn}
    children: [{name: Picture}]
  - {name: Spawn, position: [0, 1, 8]}
  - name: Early
    position: [2, 1, 4]
    components: [{type: AnimationByDistance}]
  - name: Late
    position: [2, 1, 20]
    scale: [1, 2, 1]
    components: [{type: AnimationByDistance}]
  - name: Riser
    tag: Obstacle
    position: [0, 1, 34]
    components: [{type: MeshRenderer}, {type: AppearUpCubeObject, distFromPlayer: 15}]
)";
} // namespace

class DistanceSceneryRestartTest : public LevelFixture {
  protected:
    game::AnimationByDistance& tree(const std::string& path) {
        return *object(path).getComponent<game::AnimationByDistance>();
    }
    game::AppearUpCubeObject& riser() { return *object("/Riser").getComponent<game::AppearUpCubeObject>(); }
    Vector3 scaleOf(const std::string& path) { return object(path).transform().localScale(); }
};

TEST_F(DistanceSceneryRestartTest, TheRisenCubeKillsAndARestartPutsBackOnlyWhatWasSetOffAfterTheCrown) {
    play(LevelParts::withObjects(kCourse));
    GameObject& cube = *riser().TheSpawnedObject;
    EXPECT_EQ(cube.tag(), "Obstacle");
    EXPECT_EQ(scaleOf("/Late"), Vector3::zero());

    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 300));
    EXPECT_NEAR(linePos().z, 33, 0.6f) << "killed by the cube that rose into its way";
    EXPECT_NEAR(cube.transform().position().y, 1, 0.1f);
    EXPECT_EQ(tree("/Early").CheckpointSort, 0);
    EXPECT_EQ(tree("/Late").CheckpointSort, 1);
    EXPECT_EQ(riser().CheckpointSort, 1);
    EXPECT_NEAR(scaleOf("/Late").y, 2, 0.01f) << "grown";

    call("/Session", "GameEditor.TryCheckpoint");
    ASSERT_TRUE(stepUntil([&] { return session().fadeInFinished; }, 40));
    step(); // every component has seen the covered screen
    EXPECT_TRUE(tree("/Late").hasBeenResetted);
    EXPECT_TRUE(riser().hasBeenResetted);
    EXPECT_FALSE(tree("/Early").hasBeenResetted);
    EXPECT_LT(scaleOf("/Late").y, 0.5f) << "back to hidden, growing again";
    EXPECT_LT(cube.transform().position().y, -15) << "back below the ground, rising again";
    EXPECT_NEAR(scaleOf("/Early").x, 1, 1e-3f) << "set off before the crown: left as it was";

    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 40));
    step();
    EXPECT_FALSE(tree("/Late").hasBeenResetted);
    EXPECT_TRUE(line().isAlive);

    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 300));
    EXPECT_NEAR(linePos().z, 33, 0.6f) << "the cube has risen again and still kills";
}

} // namespace lr::test
