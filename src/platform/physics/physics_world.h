#pragma once
// The physics world under a scene: rigid bodies simulated by Bullet, box colliders, triggers
// and ray casts.
//
// Static colliders (no body) live in our own spatial hash, not in Bullet's world: Bullet walks
// every collision object each step, which grows with the course, while a level lays thousands
// of static cubes. A solid static is lent to Bullet only while a moving body is near it, so
// bodies still rest on and bounce off it. Triggers never enter Bullet: their overlaps are found
// here, per step, between body colliders and whatever the hash holds near them.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lr {

using ColliderId = std::uint32_t; // 0 is "none"
using BodyId = std::uint32_t;     // 0 is "none"

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

struct BoxShape {
    Vector3 size{1, 1, 1};
    Vector3 center;
    bool trigger = false;
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct TriggerEvent {
    enum Kind { Enter, Stay, Exit } kind;
    ColliderId trigger;
    ColliderId other;
};

// `normal` points from b towards a; `relativeVelocity` is b's velocity minus a's.
struct ContactEvent {
    enum Kind { Enter, Exit } kind;
    ColliderId a;
    ColliderId b;
    Vector3 point, normal, relativeVelocity;
};

struct RayHit {
    ColliderId collider;
    Vector3 point, normal;
    float distance;
};

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A collider moves with `body` when one is given, otherwise it is static at `pose`.
    ColliderId addCollider(const BoxShape& shape, const Pose& pose, BodyId body = 0);
    // The collider's shape or its object's pose changed. A static keeps only the box the two make
    // in the world, so it is given both; a collider on a body takes the shape and ignores `pose`.
    void setCollider(ColliderId id, const BoxShape& shape, const Pose& pose);
    void setColliderEnabled(ColliderId id, bool enabled);
    void removeCollider(ColliderId id);

    BodyId addBody(const Pose& pose, float mass);
    void removeBody(BodyId id); // its colliders must be removed first
    void setBodyPose(BodyId id, const Pose& pose);
    Pose bodyPose(BodyId id) const;
    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;
    void setVelocity(BodyId id, Vector3 v);
    Vector3 velocity(BodyId id) const;
    void setUseGravity(BodyId id, bool on);
    void setKinematic(BodyId id, bool on);
    void setFreezeRotation(BodyId id, bool on);
    void setDrag(BodyId id, float drag);
    void addForce(BodyId id, Vector3 force, ForceMode mode);
    void setGravity(Vector3 g);

    // One fixed step. Events of the step are read afterwards, in a stable order.
    void step(float dt);
    const std::vector<TriggerEvent>& triggerEvents() const;
    const std::vector<ContactEvent>& contactEvents() const;
    // Bodies the last step found with a position, rotation or speed that is infinite or NaN, for
    // the first time each: each was put back where it was before the step, at rest.
    const std::vector<BodyId>& restedBodies() const;

    std::optional<RayHit> raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers);

    std::size_t staticCount() const;
    std::size_t bulletObjectCount() const; // bodies plus the statics lent to Bullet

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lr
