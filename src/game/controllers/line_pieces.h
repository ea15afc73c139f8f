#pragma once
// Pieces that the self-contained line controllers share: the ground test under a line head,
// the plain trail cube, and the three cubes a line bursts into when it dies.
#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace lr {
class Scene;
}

namespace lr::game {

// True when a ray straight down from `position` hits any collider of `scene` within `distance`.
bool groundBelow(const Scene& scene, Vector3 position, float distance);

// A unit cube at `position` with the material `mat`, whose collider is a trigger so that the
// trail blocks nothing.
void layTrailCube(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

// Three unit cubes moved to `position`, each with a rigid body flying off in a fresh random
// direction (speeds 50, 50 and 100), drawn with `mat`.
void burstIntoCubes(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

}  // namespace lr::game
