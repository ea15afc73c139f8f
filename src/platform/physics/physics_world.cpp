#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <variant>

#include "platform/core/dense_table.h"
#include "platform/physics/box_geometry.h"
#include "platform/physics/static_index.h"

namespace lr {

namespace {

btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 lr3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion lrq(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized(); }
btTransform transformOf(Vector3 position, const Quaternion& rotation) {
    return btTransform(bt(rotation), bt(position));
}
Vector3 absv(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2 };

// Steps a lent static stays in Bullet after the last body came near it.
constexpr std::uint64_t kLendSteps = 30;
// Steps a lost touch is kept before it counts as ended; Bullet's manifolds can drop all their
// points for a step while a box slides over a seam.
constexpr int kContactGraceSteps = 2;
// Bullet keeps points a little apart from the surface; nearer than this is a touch.
constexpr float kTouchDistance = 0.02f;

// A static collider is kept as the box it makes in the world: its object's pose and scale are
// folded in once, when it is placed.
struct StaticBox {
    Vector3 centre;
    Quaternion rotation;
    Vector3 half; // half extents along the box's own axes
    static StaticBox of(const BoxShape& shape, const Pose& pose) {
        return {pose.position + pose.rotation * scaled(shape.center, pose.scale), pose.rotation,
                absv(scaled(shape.size, pose.scale)) * 0.5f};
    }
    bool operator==(const StaticBox&) const = default;
};

// A collider on a body is kept as its shape: the body's pose places it at every step.
struct BodyBox {
    Vector3 size, center;
    BodyId body = 0;
    std::int32_t child = -1; // index in the body's compound shape, -1 when not in it (triggers)
};

// Forty-four bytes: a course holds one for every block it lays. What a static needs only while
// it is lent to Bullet is kept apart (LentStatic), for the few near a moving body. The flags are
// bits in the tail padding of the box's variant, after its index.
struct ColliderRec {
    [[no_unique_address]] std::variant<StaticBox, BodyBox> box;
    bool trigger : 1 = false;
    bool enabled : 1 = true;
    bool pendingIndex : 1 = false; // static whose place in the index is settled before the next query
    bool lent : 1 = false;         // a solid static in Bullet while a body is near

    const StaticBox* fixed() const { return std::get_if<StaticBox>(&box); }
    BodyBox* moving() { return std::get_if<BodyBox>(&box); }
    const BodyBox* moving() const { return std::get_if<BodyBox>(&box); }
    BodyId body() const { return moving() ? moving()->body : 0; }
};
// libc++ 13 (the web build's) keeps a variant's index in a wider field, four bytes more.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
static_assert(sizeof(ColliderRec) <= 48);
#else
static_assert(sizeof(ColliderRec) <= 44);
#endif

struct LentStatic {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t until = 0; // the step after which it leaves Bullet
};

struct BodyRec {
    Pose pose;
    float mass = 1;
    bool gravity = true, kinematic = false, freezeRotation = false;
    float drag = 0;
    std::vector<ColliderId> colliders; // ascending
    std::vector<ColliderId> children;  // compound child index -> collider
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> rigid;
    btTransform lastFinite = btTransform::getIdentity(); // where it was before the step
    bool restedOnce = false;                             // put to rest for a non-finite state
};

using TriggerKey = std::pair<ColliderId, ColliderId>; // (trigger, other)
using ContactKey = std::pair<ColliderId, ColliderId>; // (lower, higher)

struct ContactTrack {
    int missing = 0;
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms, several
// megabytes written through at every world's creation: a third of a short run's scene load. A scene
// has a few dozen pairs near its moving bodies at once; past the pools Bullet takes from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSphereShape placeholder{0.001f};
    // Declared before the world, so they outlive it: the world's own teardown lets go of the
    // bodies and lent statics it holds, and nothing is taken out of it one at a time.
    DenseTable<ColliderRec> colliders; // by id; ids start at 1 and are never reused
    std::unordered_map<ColliderId, LentStatic> lentStatics;
    ColliderId nextCollider = 1;
    std::vector<std::unique_ptr<BodyRec>> bodies{1};
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    StaticIndex statics;
    // Statics added, moved, resized or switched on or off since the last query. A new static is
    // made at the origin and placed right after, so it is indexed once, where it really is.
    std::vector<ColliderId> pendingStatics;
    std::vector<ColliderId> lentList;
    std::vector<BodyId> rested; // put to rest in the last step, for the first time
    std::uint64_t stepIndex = 0;
    Vector3 gravity{0, -9.81f, 0};

    std::set<TriggerKey> overlapping;
    std::map<ContactKey, ContactTrack> touching;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<ContactEvent> contactEvents;
    mutable std::vector<std::uint32_t> scratch;

    Impl() {
        world.setGravity(bt(gravity));
        world.setForceUpdateAllAabbs(false);
    }

    ColliderRec& col(ColliderId id) const {
        auto* c = const_cast<DenseTable<ColliderRec>&>(colliders).find(id);
        if (!c) throw std::out_of_range("unknown collider");
        return *c;
    }
    BodyRec& body(BodyId id) const {
        if (id == 0 || id >= bodies.size() || !bodies[id]) throw std::out_of_range("unknown body");
        return *bodies[id];
    }

    // --- bodies whose numbers stopped being numbers ------------------------------------------

    static bool finite(const btVector3& v) {
        return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
    }
    static bool finite(const BodyRec& b) {
        const btRigidBody& r = *b.rigid;
        const btQuaternion q = r.getWorldTransform().getRotation();
        return finite(r.getWorldTransform().getOrigin()) && finite(r.getLinearVelocity()) &&
               finite(r.getAngularVelocity()) && std::isfinite(q.x()) && std::isfinite(q.y()) &&
               std::isfinite(q.z()) && std::isfinite(q.w());
    }

    // A body whose place or speed became infinite or NaN (a huge force, a value set at run time)
    // would spread NaN to everything it touches: it goes back to where it was before the step,
    // at rest. The first time for each body is reported.
    void restNonFinite() {
        rested.clear();
        for (BodyId id = 1; id < bodies.size(); ++id) {
            BodyRec* b = bodies[id].get();
            if (!b || b->kinematic || finite(*b)) continue;
            btRigidBody& r = *b->rigid;
            r.setWorldTransform(b->lastFinite);
            r.setInterpolationWorldTransform(b->lastFinite);
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
            r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
            r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
            r.clearForces();
            if (!b->restedOnce) rested.push_back(id);
            b->restedOnce = true;
        }
    }

    Pose currentPose(const BodyRec& b) const {
        Pose p = b.pose;
        const btTransform& t = b.rigid->getWorldTransform();
        p.position = lr3(t.getOrigin());
        p.rotation = lrq(t.getRotation());
        return p;
    }

    Obb obbOf(const ColliderRec& c) const {
        if (const StaticBox* s = c.fixed())
            return Obb::of(s->half * 2.0f, {}, s->centre, s->rotation, {1, 1, 1});
        const BodyBox& m = *c.moving();
        Pose p = currentPose(body(m.body));
        return Obb::of(m.size, m.center, p.position, p.rotation, p.scale);
    }

    bool solid(const ColliderRec& c) const { return c.enabled && !c.trigger; }

    // --- statics -------------------------------------------------------------------------

    void indexStatic(ColliderId id) {
        ColliderRec& c = col(id);
        if (c.pendingIndex) return;
        c.pendingIndex = true;
        pendingStatics.push_back(id);
    }

    void indexPendingStatics() {
        for (ColliderId id : pendingStatics) {
            ColliderRec* c = colliders.find(id);
            if (!c || !c->pendingIndex) continue; // removed meanwhile
            c->pendingIndex = false;
            unlend(id);
            if (c->enabled)
                statics.insert(id, obbOf(*c).bounds());
            else
                statics.remove(id);
        }
        pendingStatics.clear();
    }

    void lend(ColliderId id) {
        ColliderRec& c = col(id);
        if (c.lent) {
            lentStatics.at(id).until = stepIndex + kLendSteps;
            return;
        }
        LentStatic& l = lentStatics[id];
        l.until = stepIndex + kLendSteps;
        const StaticBox& s = *c.fixed();
        l.shape = std::make_unique<btBoxShape>(bt(s.half));
        l.shape->setMargin(0.0f);
        l.object = std::make_unique<btCollisionObject>();
        l.object->setCollisionShape(l.shape.get());
        l.object->setWorldTransform(transformOf(s.centre, s.rotation));
        l.object->setUserIndex(kStaticObject);
        l.object->setUserIndex2(static_cast<int>(id));
        l.object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(l.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        c.lent = true;
        lentList.push_back(id);
    }

    void unlend(ColliderId id) {
        ColliderRec& c = col(id);
        if (!c.lent) return;
        auto it = lentStatics.find(id);
        world.removeCollisionObject(it->second.object.get());
        lentStatics.erase(it);
        c.lent = false;
        lentList.erase(std::find(lentList.begin(), lentList.end(), id));
    }

    // Solid statics near moving bodies go into Bullet for this step; ones no body has come
    // near for a while leave it.
    void lendNearStatics(float dt) {
        for (std::size_t i = 1; i < bodies.size(); ++i) {
            BodyRec* b = bodies[i].get();
            if (!b || b->kinematic || b->children.empty()) continue;
            btVector3 lo, hi;
            b->rigid->getAabb(lo, hi);
            float reach = b->rigid->getLinearVelocity().length() * dt + 1.0f;
            Aabb box = Aabb{lr3(lo), lr3(hi)}.expanded(reach);
            statics.query(box, scratch);
            for (std::uint32_t id : scratch)
                if (solid(col(id))) lend(id);
        }
        std::vector<ColliderId> stale;
        for (ColliderId id : lentList)
            if (lentStatics.at(id).until < stepIndex) stale.push_back(id);
        for (ColliderId id : stale)
            unlend(id);
    }

    // --- bodies --------------------------------------------------------------------------

    void configure(BodyRec& b) {
        btRigidBody& r = *b.rigid;
        int flags = r.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.setCollisionFlags(flags);
        if (b.kinematic) {
            r.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(1, 1, 1);
            if (!b.children.empty())
                b.compound->calculateLocalInertia(b.mass, inertia);
            else
                inertia *= b.mass;
            r.setMassProps(b.mass, inertia);
        }
        r.updateInertiaTensor();
        r.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
        if (b.freezeRotation) r.setAngularVelocity(btVector3(0, 0, 0));
        r.setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(b.gravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
        r.setActivationState(DISABLE_DEACTIVATION);
    }

    // Rebuilds the compound shape from the body's enabled solid colliders and puts the body
    // back into the world, keeping its motion.
    void rebuild(BodyId id) {
        BodyRec& b = body(id);
        btVector3 lin(0, 0, 0), ang(0, 0, 0);
        btTransform xf = transformOf(b.pose.position, b.pose.rotation);
        if (b.rigid) {
            lin = b.rigid->getLinearVelocity();
            ang = b.rigid->getAngularVelocity();
            xf = b.rigid->getWorldTransform();
            world.removeRigidBody(b.rigid.get());
        }
        b.compound = std::make_unique<btCompoundShape>();
        b.childShapes.clear();
        b.children.clear();
        for (ColliderId cid : b.colliders) {
            ColliderRec& c = col(cid);
            BodyBox& m = *c.moving();
            m.child = -1;
            if (!solid(c)) continue;
            auto box = std::make_unique<btBoxShape>(bt(absv(scaled(m.size, b.pose.scale)) * 0.5f));
            box->setMargin(0.0f);
            btTransform local(btQuaternion::getIdentity(), bt(scaled(m.center, b.pose.scale)));
            m.child = static_cast<int>(b.children.size());
            b.compound->addChildShape(local, box.get());
            b.childShapes.push_back(std::move(box));
            b.children.push_back(cid);
        }
        if (b.children.empty()) b.compound->addChildShape(btTransform::getIdentity(), &placeholder);
        if (!b.rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get());
            b.rigid = std::make_unique<btRigidBody>(info);
            b.rigid->setUserIndex(kBodyObject);
            b.rigid->setUserIndex2(static_cast<int>(id));
            b.rigid->setFriction(0.5f);
        } else {
            b.rigid->setCollisionShape(b.compound.get());
        }
        b.rigid->setWorldTransform(xf);
        b.rigid->setInterpolationWorldTransform(xf);
        world.addRigidBody(b.rigid.get());
        configure(b);
        b.rigid->setLinearVelocity(lin);
        b.rigid->setAngularVelocity(b.freezeRotation ? btVector3(0, 0, 0) : ang);
    }

    // --- events --------------------------------------------------------------------------

    void findTriggers() {
        std::set<TriggerKey> now;
        auto consider = [&](ColliderId a, const Obb& oa, ColliderId b) {
            const ColliderRec& ca = col(a);
            const ColliderRec& cb = col(b);
            if (!ca.enabled || !cb.enabled || !(ca.trigger || cb.trigger)) return;
            if (!overlaps(oa, obbOf(cb))) return;
            if (ca.trigger && cb.trigger)
                now.insert({std::min(a, b), std::max(a, b)});
            else if (ca.trigger)
                now.insert({a, b});
            else
                now.insert({b, a});
        };
        std::vector<std::pair<ColliderId, Obb>> moving;
        for (std::size_t i = 1; i < bodies.size(); ++i)
            if (bodies[i])
                for (ColliderId cid : bodies[i]->colliders)
                    if (col(cid).enabled) moving.push_back({cid, obbOf(col(cid))});
        for (std::size_t i = 0; i < moving.size(); ++i) {
            auto& [cid, obb] = moving[i];
            statics.query(obb.bounds(), scratch);
            for (std::uint32_t sid : scratch)
                consider(cid, obb, sid);
            for (std::size_t j = i + 1; j < moving.size(); ++j)
                if (col(moving[j].first).body() != col(cid).body()) consider(cid, obb, moving[j].first);
        }
        for (const TriggerKey& k : now)
            triggerEvents.push_back(
                {overlapping.count(k) ? TriggerEvent::Stay : TriggerEvent::Enter, k.first, k.second});
        for (const TriggerKey& k : overlapping)
            if (!now.count(k)) triggerEvents.push_back({TriggerEvent::Exit, k.first, k.second});
        overlapping = std::move(now);
    }

    // The collider behind one side of a manifold point, 0 when it is a body's placeholder.
    ColliderId colliderOf(const btCollisionObject* o, int childIndex) const {
        int id = o->getUserIndex2();
        if (o->getUserIndex() == kStaticObject) return static_cast<ColliderId>(id);
        const BodyRec& b = body(static_cast<BodyId>(id));
        if (childIndex < 0 || childIndex >= static_cast<int>(b.children.size())) {
            return b.children.size() == 1 ? b.children[0] : 0;
        }
        return b.children[childIndex];
    }

    Vector3 velocityOf(ColliderId id) const {
        const ColliderRec& c = col(id);
        return c.body() ? lr3(body(c.body()).rigid->getLinearVelocity()) : Vector3{};
    }

    void findContacts() {
        struct Touch {
            Vector3 point, normal;
        };
        std::map<ContactKey, Touch> now;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btManifoldPoint* best = nullptr;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() <= kTouchDistance && (!best || pt.getDistance() < best->getDistance()))
                    best = &pt;
            }
            if (!best) continue;
            ColliderId a = colliderOf(m->getBody0(), best->m_index0);
            ColliderId b = colliderOf(m->getBody1(), best->m_index1);
            if (!a || !b || a == b) continue;
            Vector3 point = (lr3(best->getPositionWorldOnA()) + lr3(best->getPositionWorldOnB())) * 0.5f;
            Vector3 normal = lr3(best->m_normalWorldOnB); // from b towards a
            if (a > b) {
                std::swap(a, b);
                normal = -normal;
            }
            now.emplace(ContactKey{a, b}, Touch{point, normal});
        }
        for (auto& [k, t] : now) {
            auto it = touching.find(k);
            if (it != touching.end()) {
                it->second.missing = 0;
                continue;
            }
            touching[k] = ContactTrack{};
            contactEvents.push_back({ContactEvent::Enter, k.first, k.second, t.point, t.normal,
                                     velocityOf(k.second) - velocityOf(k.first)});
        }
        for (auto it = touching.begin(); it != touching.end();) {
            if (!now.count(it->first) && ++it->second.missing > kContactGraceSteps) {
                contactEvents.push_back({ContactEvent::Exit, it->first.first, it->first.second, {}, {}, {}});
                it = touching.erase(it);
            } else {
                ++it;
            }
        }
    }

    void forget(ColliderId id) {
        for (auto it = overlapping.begin(); it != overlapping.end();)
            it = (it->first == id || it->second == id) ? overlapping.erase(it) : std::next(it);
        for (auto it = touching.begin(); it != touching.end();)
            it = (it->first.first == id || it->first.second == id) ? touching.erase(it) : std::next(it);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::addCollider(const BoxShape& shape, const Pose& pose, BodyId body) {
    Impl& w = *impl_;
    ColliderId id = w.nextCollider++;
    ColliderRec& rec = w.colliders.emplace(id);
    rec.trigger = shape.trigger;
    if (body)
        rec.box = BodyBox{shape.size, shape.center, body};
    else
        rec.box = StaticBox::of(shape, pose);
    if (body) {
        BodyRec& b = w.body(body);
        b.colliders.push_back(id);
        w.rebuild(body);
    } else {
        w.indexStatic(id);
    }
    return id;
}

void PhysicsWorld::setCollider(ColliderId id, const BoxShape& shape, const Pose& pose) {
    ColliderRec& c = impl_->col(id);
    bool triggered = shape.trigger && !c.trigger;
    c.trigger = shape.trigger;
    if (BodyBox* m = c.moving()) {
        m->size = shape.size;
        m->center = shape.center;
        impl_->rebuild(m->body);
        return;
    }
    StaticBox placed = StaticBox::of(shape, pose);
    if (!(placed == *c.fixed())) {
        c.box = placed;
        impl_->indexStatic(id);
    } else if (triggered) {
        // Only the trigger flag changed: the box stays where the index has it; a trigger is
        // never lent to Bullet.
        impl_->unlend(id);
    }
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec& c = impl_->col(id);
    if (c.enabled == enabled) return;
    c.enabled = enabled;
    if (!enabled) impl_->forget(id);
    if (c.body())
        impl_->rebuild(c.body());
    else
        impl_->indexStatic(id);
}

void PhysicsWorld::removeCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderRec& c = w.col(id);
    w.forget(id);
    if (BodyId owner = c.body()) {
        BodyRec& b = w.body(owner);
        b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), id));
        c.enabled = false;
        w.rebuild(owner);
    } else {
        w.unlend(id);
        w.statics.remove(id);
    }
    w.colliders.erase(id);
}

BodyId PhysicsWorld::addBody(const Pose& pose, float mass) {
    Impl& w = *impl_;
    auto rec = std::make_unique<BodyRec>();
    rec->pose = pose;
    rec->mass = mass;
    BodyId id = static_cast<BodyId>(w.bodies.size());
    w.bodies.push_back(std::move(rec));
    w.rebuild(id);
    return id;
}

void PhysicsWorld::removeBody(BodyId id) {
    Impl& w = *impl_;
    BodyRec& b = w.body(id);
    for (ColliderId cid : std::vector<ColliderId>(b.colliders))
        removeCollider(cid);
    w.world.removeRigidBody(b.rigid.get());
    w.bodies[id].reset();
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    BodyRec& b = impl_->body(id);
    bool rescaled = !(b.pose.scale == pose.scale);
    b.pose = pose;
    btTransform xf = transformOf(pose.position, pose.rotation);
    b.rigid->setWorldTransform(xf);
    b.rigid->setInterpolationWorldTransform(xf);
    if (rescaled)
        impl_->rebuild(id);
    else
        impl_->world.updateSingleAabb(b.rigid.get());
}

Pose PhysicsWorld::bodyPose(BodyId id) const { return impl_->currentPose(impl_->body(id)); }

void PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRec& b = impl_->body(id);
    b.mass = mass;
    impl_->configure(b);
}
float PhysicsWorld::mass(BodyId id) const { return impl_->body(id).mass; }

void PhysicsWorld::setVelocity(BodyId id, Vector3 v) { impl_->body(id).rigid->setLinearVelocity(bt(v)); }
Vector3 PhysicsWorld::velocity(BodyId id) const { return lr3(impl_->body(id).rigid->getLinearVelocity()); }

void PhysicsWorld::setUseGravity(BodyId id, bool on) {
    BodyRec& b = impl_->body(id);
    b.gravity = on;
    impl_->configure(b);
}
void PhysicsWorld::setKinematic(BodyId id, bool on) {
    BodyRec& b = impl_->body(id);
    b.kinematic = on;
    impl_->configure(b);
    if (on) {
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
}
void PhysicsWorld::setFreezeRotation(BodyId id, bool on) {
    BodyRec& b = impl_->body(id);
    b.freezeRotation = on;
    impl_->configure(b);
}
void PhysicsWorld::setDrag(BodyId id, float drag) { impl_->body(id).drag = drag; }

void PhysicsWorld::addForce(BodyId id, Vector3 f, ForceMode mode) {
    BodyRec& b = impl_->body(id);
    if (b.kinematic) return;
    btRigidBody& r = *b.rigid;
    switch (mode) {
    case ForceMode::Force:
        r.applyCentralForce(bt(f));
        break;
    case ForceMode::Acceleration:
        r.applyCentralForce(bt(f * b.mass));
        break;
    case ForceMode::Impulse:
        r.setLinearVelocity(r.getLinearVelocity() + bt(f / b.mass));
        break;
    case ForceMode::VelocityChange:
        r.setLinearVelocity(r.getLinearVelocity() + bt(f));
        break;
    }
}

void PhysicsWorld::setGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
    for (auto& b : impl_->bodies)
        if (b) impl_->configure(*b);
}

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    ++w.stepIndex;
    w.triggerEvents.clear();
    w.contactEvents.clear();
    for (auto& b : w.bodies)
        if (b && !b->kinematic && b->drag > 0)
            b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() / (1.0f + b->drag * dt));
    w.indexPendingStatics();
    w.lendNearStatics(dt);
    for (auto& b : w.bodies)
        if (b && !b->kinematic && w.finite(*b)) b->lastFinite = b->rigid->getWorldTransform();
    w.world.stepSimulation(dt, 0, dt);
    w.restNonFinite();
    w.findTriggers();
    w.findContacts();
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const { return impl_->contactEvents; }
const std::vector<BodyId>& PhysicsWorld::restedBodies() const { return impl_->rested; }

std::optional<RayHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                            bool hitTriggers) {
    Impl& w = *impl_;
    w.indexPendingStatics();
    Vector3 dir = direction.normalized();
    if (dir == Vector3{} || !(maxDistance > 0)) return std::nullopt;
    std::optional<RayHit> best;
    auto test = [&](ColliderId id) {
        const ColliderRec& c = w.col(id);
        if (!c.enabled || (c.trigger && !hitTriggers)) return;
        Obb box = w.obbOf(c);
        float limit = best ? best->distance : maxDistance;
        if (auto e = rayEntry(box, origin, dir, limit); e && (!best || e->distance < best->distance))
            best = RayHit{id, origin + dir * e->distance, e->normal, e->distance};
    };
    for (const auto& b : w.bodies)
        if (b)
            for (ColliderId id : b->colliders)
                test(id);
    // Statics a segment at a time, so a long ray stops looking once it has hit something.
    constexpr float kSegment = 16.0f;
    for (float from = 0; from < maxDistance; from += kSegment) {
        float to = std::min(maxDistance, from + kSegment);
        if (best && best->distance <= from) break;
        Vector3 a = origin + dir * from, b = origin + dir * to;
        Aabb seg{{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
                 {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
        w.statics.query(seg.expanded(1e-3f), w.scratch);
        std::vector<std::uint32_t> ids = w.scratch;
        for (std::uint32_t id : ids)
            test(id);
    }
    return best;
}

std::size_t PhysicsWorld::staticCount() const {
    std::size_t n = 0;
    impl_->colliders.forEach([&](ColliderId, const ColliderRec& c) { n += c.fixed() && c.enabled; });
    return n;
}
std::size_t PhysicsWorld::bulletObjectCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

} // namespace lr
