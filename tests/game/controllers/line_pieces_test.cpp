// The trail cube and the burst shared by the flag-steered and plain cube lines.
#include "game/controllers/line_pieces.h"

#include "controller_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace lr::test {

class LinePiecesTest : public ControllerFixture {};

TEST_F(LinePiecesTest, ABurstIsThreeDrawnCubesAtOnePointFlyingAt50_50And100) {
    auto mat = Material::makeDefault();
    game::burstIntoCubes(scene(), {1, 2, 3}, mat);
    ASSERT_EQ(scene().roots().size(), 3u);
    // Matched to the cubes by their order among the scene's roots, so this relies on the burst
    // creating the fastest cube last.
    const float speeds[] = {50, 50, 100};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& cube = *scene().roots()[i];
        EXPECT_EQ(cube.transform().position(), (Vector3{1, 2, 3}));
        EXPECT_NEAR(cube.getComponent<Rigidbody>()->velocity().length(), speeds[i], 1e-3f);
        EXPECT_EQ(cube.getComponent<MeshRenderer>()->sharedMaterial(), mat);
        EXPECT_FALSE(cube.getComponent<BoxCollider>()->isTrigger());
    }
    // Only the first two cubes are compared because they share the speed 50; the third differs by
    // speed alone.
    EXPECT_NE(scene().roots()[0]->getComponent<Rigidbody>()->velocity(),
              scene().roots()[1]->getComponent<Rigidbody>()->velocity())
        << "a fresh direction each";
}

TEST_F(LinePiecesTest, ATrailCubeBlocksNothing) {
    // The cube lies at the origin, squarely in the path of the body below.
    game::layTrailCube(scene(), {0, 0, 0}, nullptr);
    GameObject& body = scene().createObject("Body");
    body.addComponent<BoxCollider>();
    body.addComponent<Rigidbody>().setVelocity({0, 0, -5});
    body.getComponent<Rigidbody>()->setUseGravity(false);
    body.transform().setPosition({0, 0, 2});
    // Fifty steps of 0.02 s make one second, so at speed 5 the body goes from z 2 to -3. Gravity
    // is off, so nothing but a collision could alter that result.
    frames(50);
    EXPECT_NEAR(body.transform().position().z, -3.0f, 1e-3f) << "passes straight through";
}

} // namespace lr::test
