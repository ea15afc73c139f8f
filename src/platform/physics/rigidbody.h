/*
 * Declares the component that fronts one body in a PhysicsWorld. The fields hold the requested
 * settings, and a nonzero handle means that a world body exists and must be updated along with
 * them.
 */
#pragma once
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

// A simulated body. Settings made before it joins the world are kept and handed over.
class Rigidbody : public Component {
    LR_COMPONENT(Rigidbody, Component)

  public:
    ~Rigidbody() override;
    float mass() const;
    void setMass(float m);
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    float drag() const { return drag_; }
    void setDrag(float d);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    BodyId handle() const { return handle_; }

    void onLiveChanged(bool live) override;

  private:
    friend class PhysicsScene;
    // 0 means no body. No method of this class assigns it; PhysicsScene can, as a friend.
    BodyId handle_ = 0;
    float mass_ = 1;
    // The last velocity set, which may differ from the simulated one that velocity() reads.
    Vector3 velocity_{};
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float drag_ = 0;
};

} // namespace lr
