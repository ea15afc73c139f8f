#pragma once
// A scene's physics: the world plus the bookkeeping between its handles and the scene's
// components. Moved transforms are synced lazily before each step; bodies write back after it.
// Dropping it drops the world whole: the scene's colliders and bodies are told they are out of it,
// so a scene teardown removes nothing one at a time.
#include <memory>
#include <vector>

#include "platform/core/dense_table.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace lr {

class Scene;
class GameObject;
class Collider;
class Rigidbody;
class Behaviour;
struct RaycastHit;

class PhysicsScene final : public SceneService {
  public:
    // Made by the scene it serves (Scene::service), which it needs nothing more of.
    explicit PhysicsScene(Scene& scene);
    // The scene's physics, made when first asked for.
    static PhysicsScene& of(Scene& scene) { return scene.service<PhysicsScene>(); }
    ~PhysicsScene() override;

    PhysicsWorld& world() { return *world_; }
    void step(float dt);
    void objectMoved(GameObject& object) override;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // A collider's shape changed.
    void reshapeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;

  private:
    Pose poseOf(const GameObject& go) const;
    void syncMoved();
    void writeBack();
    void dispatch();
    Collider* collider(ColliderId id) const;
    Rigidbody* body(BodyId id) const;
    // Whether a collider or body of the object is in this world.
    static bool inWorld(const GameObject& go);
    template <class F> void toLiveBehaviours(GameObject& go, F&& f);

    std::unique_ptr<PhysicsWorld> world_;
    // The component behind each handle, by its object id: ids are never reused, so a
    // component that is gone reads as absent.
    DenseTable<ObjectId> colliders_;
    DenseTable<ObjectId> bodies_;
    std::vector<ObjectId> moved_;      // may repeat; a list, as a set's clear costs its bucket count
    std::vector<Behaviour*> handlers_; // reused by dispatch
    bool writingBack_ = false;
};

} // namespace lr
