#pragma once
// A scene's physics: the world plus the bookkeeping between its handles and the scene's
// components. Moved transforms are synced lazily before each step; bodies write back after it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"

namespace lr {

class Scene;
class GameObject;
class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsScene {
public:
    explicit PhysicsScene(Scene& scene);
    ~PhysicsScene();

    PhysicsWorld& world() { return *world_; }
    void step(float dt);
    void objectMoved(GameObject& object);

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;

private:
    Pose poseOf(const GameObject& go) const;
    void syncMoved();
    void writeBack();
    void dispatch();
    Collider* collider(ColliderId id) const;

    Scene& scene_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unordered_map<ColliderId, Ref<Collider>> colliders_;
    std::unordered_map<BodyId, Ref<Rigidbody>> bodies_;
    std::unordered_map<ObjectId, int> tracked_;  // objects with colliders or bodies: how many
    std::vector<ObjectId> moved_;  // may repeat; a list, as a set's clear costs its bucket count
    bool writingBack_ = false;
};

}  // namespace lr
