#pragma once
// Pieces that the self-contained line controllers share: their common fields, the ground test
// under a line head, the plain trail cube, and the three cubes a line bursts into when it dies.
#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/scene/type_builder.h"

namespace lr {
class Scene;
}

namespace lr::game {

// What the actor-driven lines (CubeMovement, playmovement) hold alike: the actor that moves,
// its speed and last place, the trail's material, the ground probe and the run's state.
struct ActorLine {
    Ref<GameObject> Actor;
    float speed = 1;
    Vector3 pos;
    std::shared_ptr<Material> mat;
    bool onGround = true;
    float distFromGround = 0.6f;
    bool isAlive = true;
    bool Started = false;
    Ref<GameObject> music;
};

// The shared fields in a line's table, first and in this order.
template <class T> void describeActorLine(TypeBuilder<T>& t) {
    using ThisType = T; // what LR_FIELD names the members of
    t.field(LR_FIELD(Actor))
        .means("The line's head: moved, turned and probed for ground")
        .field(LR_FIELD(speed))
        .means("Forward speed in units a second")
        .field(LR_FIELD(pos))
        .means("The head's position at the start of the current step")
        .field(LR_FIELD(mat))
        .means("Material of the trail and debris cubes")
        .field(LR_FIELD(onGround))
        .means("The head stood on something at the last ground test")
        .field(LR_FIELD(distFromGround))
        .means("Length of the downward ground probe")
        .field(LR_FIELD(isAlive))
        .means("Off once the line has crashed")
        .field(LR_FIELD(Started))
        .means("The run has started")
        .field(LR_FIELD(music))
        .means("Object carrying the song, switched on when the run starts");
}

// True when a ray straight down from `position` hits any collider of `scene` within `distance`.
bool groundBelow(const Scene& scene, Vector3 position, float distance);

// A unit cube at `position` with the material `mat`, whose collider is a trigger so that the
// trail blocks nothing.
void layTrailCube(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

// Three unit cubes moved to `position`, each with a rigid body flying off in a fresh random
// direction (speeds 50, 50 and 100), drawn with `mat`.
void burstIntoCubes(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

} // namespace lr::game
