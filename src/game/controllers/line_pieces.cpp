/*
 * Builds the cubes that line controllers leave behind and answers their ground test with a
 * downward ray. No state is kept between calls: scene, position and material all come from the
 * caller.
 */
#include "game/controllers/line_pieces.h"

#include <array>

#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/scene.h"

namespace lr::game {

bool groundBelow(const Scene& scene, Vector3 position, float distance) {
    return Physics::Raycast(scene, position, Vector3::down(), distance);
}

void layTrailCube(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat) {
    GameObject& cube = createPrimitiveCube(scene);
    cube.transform().setPosition(position);
    // Relies on the primitive cube coming with a renderer and a box collider; neither pointer is
    // checked.
    cube.getComponent<MeshRenderer>()->setSharedMaterial(mat);
    cube.getComponent<BoxCollider>()->setIsTrigger(true);
}

void burstIntoCubes(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat) {
    std::array<GameObject*, 3> cubes{&createPrimitiveCube(scene), &createPrimitiveCube(scene),
                                     &createPrimitiveCube(scene)};
    for (GameObject* cube : cubes)
        cube->transform().setPosition(position);
    constexpr std::array<float, 3> speeds{50, 50, 100};
    // Bodies are added after all three cubes are in place, so each starts its flight from
    // position. Their colliders stay as created, unlike the trail's.
    for (std::size_t i = 0; i < cubes.size(); ++i)
        cubes[i]->addComponent<Rigidbody>().setVelocity(Random::onUnitSphere() * speeds[i]);
    for (GameObject* cube : cubes)
        cube->getComponent<MeshRenderer>()->setSharedMaterial(mat);
}

} // namespace lr::game
