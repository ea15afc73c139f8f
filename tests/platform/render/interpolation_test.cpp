// A drawn frame between two ticks shows what moved part of the way from the tick before the
// last to the last, and what is new or still exactly where it is.
#include "platform/render/interpolation.h"

#include <gtest/gtest.h>

#include "platform/render/frame_builder.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

namespace lr::test {

using Interpolation = EngineFixture;

TEST_F(Interpolation, DrawsMovedThingsPartWayAndNewOnesWhereTheyAre) {
    auto scene = loadSceneText(R"(name: blend
objects:
  - {name: Camera, tag: MainCamera, position: [0, 0, -10], components: [{type: Camera}]}
  - {name: Mover, position: [0, 0, 0], primitive: cube}
  - {name: Still, position: [5, 0, 0], primitive: cube}
)");
    PoseHistory poses;
    poses.keep(*scene);
    // The last tick moved the mover and the camera and made a new cube.
    scene->find("/Mover")->transform().setPosition({4, 0, 0});
    scene->find("/Camera")->transform().setPosition({0, 2, -10});
    GameObject& fresh = scene->createObject("Fresh");
    fresh.transform().setPosition({9, 9, 9});
    poses.setBlend(0.25f);
    EXPECT_EQ(poses.pose(scene->find("/Mover")->transform()).position, (Vector3{1, 0, 0}));
    EXPECT_EQ(poses.pose(scene->find("/Still")->transform()).position, (Vector3{5, 0, 0}));
    EXPECT_EQ(poses.pose(fresh.transform()).position, (Vector3{9, 9, 9})) << "nothing kept: as it is";

    const DrawList list = buildDrawList(*scene, 320, 180, 5, &poses);
    EXPECT_EQ(list.camera.position, (Vector3{0, 0.5f, -10}));
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].position, (Vector3{1, 0, 0}));
    poses.setBlend(1);
    EXPECT_EQ(buildDrawList(*scene, 320, 180, 5, &poses).meshes[0].position, (Vector3{4, 0, 0}))
        << "at the tick itself";
}

} // namespace lr::test
