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
    t.field("Actor", &T::Actor)
        .field("speed", &T::speed)
        .field("pos", &T::pos)
        .field("mat", &T::mat)
        .field("onGround", &T::onGround)
        .field("distFromGround", &T::distFromGround)
        .field("isAlive", &T::isAlive)
        .field("Started", &T::Started)
        .field("music", &T::music);
}

// True when a ray straight down from `position` hits any collider of `scene` within `distance`.
bool groundBelow(const Scene& scene, Vector3 position, float distance);

// A unit cube at `position` with the material `mat`, whose collider is a trigger so that the
// trail blocks nothing.
void layTrailCube(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

// Three unit cubes moved to `position`, each with a rigid body flying off in a fresh random
// direction (speeds 50, 50 and 100), drawn with `mat`.
void burstIntoCubes(Scene& scene, Vector3 position, const std::shared_ptr<Material>& mat);

}  // namespace lr::game
