#pragma once
// Colliders and rigid bodies: components over the scene's physics world. A collider without a
// rigid body on its object is static; one with a trigger flag takes no contact response and
// reports enter, stay and exit instead.
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class Rigidbody;
class Scene;

class Collider : public Component {
    LR_COMPONENT(Collider, Component)

  public:
    ~Collider() override;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    Rigidbody* attachedRigidbody() const;
    ColliderId handle() const { return handle_; }

    void onLiveChanged(bool live) override;
    virtual BoxShape shape() const = 0;

  protected:
    void shapeChanged();

  private:
    friend class PhysicsScene;
    bool enabled_ = true;
    bool isTrigger_ = false;
    ColliderId handle_ = 0;
};

class BoxCollider : public Collider {
    LR_COMPONENT(BoxCollider, Collider)

  public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 s);
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    BoxShape shape() const override;

  private:
    Vector3 size_{1, 1, 1};
    Vector3 center_{};
};

// What a solid contact handler is told about the other side.
struct Collision {
    Collider& collider;
    GameObject& gameObject;
    Rigidbody* rigidbody = nullptr; // null when the other side has none
    Vector3 point, normal, relativeVelocity;
    Transform& transform() const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point, normal;
    float distance = 0;
};

class Physics {
  public:
    // A ray from `origin` along `direction` up to `maxDistance` in `scene` (a component asks in
    // its own: Physics::Raycast(scene(), ...)). Triggers count.
    static bool Raycast(const Scene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                        RaycastHit* hit = nullptr);
};

} // namespace lr
