// Rising cubes: where the cube starts, what it takes from its object, how it rises, and how it
// goes back down at a crown restart. Also the marker that only hides its mesh.
#include "distance_scenery_fixture.h"
#include "game/level/appear_up_cube_object.h"
#include "game/level/autohideobj.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace lr::test {
using game::AppearUpCubeObject;

// The cube is spawned by the component on the first step() and not by addComponent, so a test
// first sets the component's fields, then steps, and only then looks at the cube.
class AppearUpCubeObjectTest : public DistanceSceneryFixture {
  protected:
    // The 30 degree turn and the stretched scale differ from the defaults, so a cube that failed
    // to copy either one would show.
    AppearUpCubeObject& riser(Vector3 at) {
        GameObject& o = scene().createObject("Pillar");
        addPrimitiveCube(o, material);
        o.setTag("Wall");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, 30, 0});
        o.transform().setLocalScale({1, 3, 1});
        return o.addComponent<AppearUpCubeObject>();
    }
    // Needs a step() after riser(), as it dereferences the spawned object. Tests keep the
    // reference across a restart, so the component has to move this same cube back and not spawn
    // another.
    static GameObject& cubeOf(const AppearUpCubeObject& r) { return *r.TheSpawnedObject; }

    std::shared_ptr<Material> material = Material::makeDefault();
};

TEST_F(AppearUpCubeObjectTest, ByDefaultTheCubeCopiesItsObjectTwentyBelowAndRisesAtFivePerSecond) {
    AppearUpCubeObject& r = riser({4, 1, 10});
    step();
    ASSERT_TRUE(r.TheSpawnedObject);
    GameObject& cube = cubeOf(r);
    // The object stands at y 1, so twenty below is 1 - 20 = -19. The line has not come near yet,
    // so nothing has been added to that.
    EXPECT_EQ(cube.transform().position(), (Vector3{4, -19, 10}));
    EXPECT_NEAR(cube.transform().eulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(cube.transform().localScale(), (Vector3{1, 3, 1}));
    EXPECT_EQ(cube.tag(), "Wall") << "in this mode the cube takes the object's tag, not tagTo";
    EXPECT_EQ(cube.getComponent<MeshRenderer>()->sharedMaterial(), material);
    ASSERT_NE(cube.getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(cube.getComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(r.gameObject().getComponent<MeshRenderer>()->enabled);
    EXPECT_NE(r.gameObject().getComponent<BoxCollider>(), nullptr) << "its own collider stays";

    // 2.9 short of the object at z 10, which is near enough to set the cube off.
    lineAt({4, 1, 7.1f});
    step();
    EXPECT_TRUE(r.animate);
    EXPECT_NEAR(cube.transform().position().y, -19 + 20 * 5 * kDt, 1e-4f) << "about 8 % of the gap a frame";
    // At about 8 % of the remaining gap a frame, 300 frames shrink the gap of 20 far below the
    // tolerance of 1e-3.
    step(300);
    EXPECT_NEAR(cube.transform().position().y, 1, 1e-3f);
    EXPECT_NEAR(cube.transform().position().x, 4, 1e-4f);
}

TEST_F(AppearUpCubeObjectTest, ItsOwnPlacementModeTagsTheCubeEndsAtTheObjectAndResetsToItsOwnStart) {
    struct Case {
        std::string tagTo;
        std::string cubeTag;
    } cases[] = {{"Obstacle", "Obstacle"}, {"", "Untagged"}, {"Finish", "Finish"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagTo);
        // Each case gets a fresh scene, so no pillar or cube is left from the one before.
        // buildLevel() must follow, because the case needs a line and a session in the new scene.
        engine->setScene(std::make_unique<Scene>("level", 8));
        buildLevel();
        AppearUpCubeObject& r = riser({0, 0, 10});
        r.thePositionRotationAndScaleSameWithThisObject = false;
        r.CubePosition = {5, 0, 10};
        r.CubeRotation = {0, 0, 45};
        r.CubeScale = {2, 2, 2};
        r.CubeOffset = {0, 0, 30};
        r.tagTo = c.tagTo;
        r.disableMeshWhenPlaying = false;
        step();
        GameObject& cube = cubeOf(r);
        EXPECT_EQ(cube.tag(), c.cubeTag);
        // CubePosition plus CubeOffset: {5, 0, 10} + {0, 0, 30} = {5, 0, 40}.
        EXPECT_EQ(cube.transform().position(), (Vector3{5, 0, 40}));
        EXPECT_NEAR(cube.transform().eulerAngles().z, 45, 1e-3f);
        EXPECT_EQ(cube.transform().localScale(), (Vector3{2, 2, 2}));
        EXPECT_TRUE(r.gameObject().getComponent<MeshRenderer>()->enabled);
        session->CheckpointGot = 1;
        lineAt({0, 0, 8});
        step(400);
        EXPECT_NEAR(distance(cube.transform().position(), Vector3{0, 0, 10}), 0, 1e-3f);

        coverForRestart(); // back to its own start placement, not the object's
        lineAt({0, 0, -100});
        // The cube goes on rising in the same step that puts it back, so speed 0 holds it at its
        // start and the position can be compared exactly.
        r.speed = 0;
        step();
        EXPECT_EQ(cube.transform().position(), (Vector3{5, 0, 40}));
        EXPECT_NEAR(cube.transform().eulerAngles().z, 45, 1e-3f);
        EXPECT_EQ(cube.transform().localScale(), (Vector3{2, 2, 2}));
    }
}

TEST_F(AppearUpCubeObjectTest, GoesBackToItsStartOnceAtARestartKeepingTagAndMaterial) {
    AppearUpCubeObject& r = riser({0, 0, 10});
    // A crown is already counted when the line comes near. CheckpointSort takes that count, and
    // scenery set off after the crown is what a restart puts back.
    session->CheckpointGot = 1;
    lineAt({0, 0, 8});
    step(300);
    GameObject& cube = cubeOf(r);
    ASSERT_NEAR(cube.transform().position().y, 0, 1e-3f);
    EXPECT_EQ(r.CheckpointSort, 1);
    // Changed after the rise to tell apart what the restart restores: the scale returns to {1, 3,
    // 1}, the tag stays as it was set here.
    cube.setTag("Obstacle");
    cube.transform().setLocalScale({5, 5, 5});

    coverForRestart();
    // With the line this far off, the rise after the reset comes from animate staying true, not
    // from the line being near.
    lineAt({0, 0, -100});
    step();
    EXPECT_TRUE(r.hasBeenResetted);
    EXPECT_NEAR(cube.transform().position().y, -20 + 20 * 5 * kDt, 1e-4f)
        << "back down, then one frame of rising";
    EXPECT_EQ(cube.transform().localScale(), (Vector3{1, 3, 1}));
    EXPECT_EQ(cube.tag(), "Obstacle");
    step();
    EXPECT_GT(cube.transform().position().y, -20 + 20 * 5 * kDt) << "once per restart";
    EXPECT_TRUE(r.animate);
    EXPECT_TRUE(r.hasAnimate);
}

TEST_F(AppearUpCubeObjectTest, WithoutALineOrASessionItWaitsAndDoesNotFail) {
    // buildLevel() is left out, so this scene has neither line nor session. Spawning must work
    // without them; only the rise waits.
    engine->setScene(std::make_unique<Scene>("bare", 8));
    AppearUpCubeObject& r = riser({0, 0, 0});
    step(5);
    ASSERT_TRUE(r.TheSpawnedObject);
    EXPECT_FALSE(r.animate);
    EXPECT_EQ(cubeOf(r).transform().position(), (Vector3{0, -20, 0}));
}

TEST_F(AppearUpCubeObjectTest, AMarkerHidesItsMeshAtStartAndKeepsItsCollider) {
    GameObject& marker = scene().createObject("Marker");
    addPrimitiveCube(marker);
    marker.addComponent<game::Autohideobj>();
    // Adding the component changes nothing by itself; the mesh is hidden in the first step.
    EXPECT_TRUE(marker.getComponent<MeshRenderer>()->enabled);
    step();
    EXPECT_FALSE(marker.getComponent<MeshRenderer>()->enabled);
    EXPECT_NE(marker.getComponent<BoxCollider>(), nullptr);
}

} // namespace lr::test
