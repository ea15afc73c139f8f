/*
 * Joins a scene's components to a PhysicsWorld that knows only handles. Adding a component stores
 * its handle in it and maps that handle to the component's object id, so events and ray hits can
 * be led back to components. Moves of scene objects collect in moved_ until the next step or
 * raycast pushes them into the world. A step then simulates, copies body poses back to the
 * transforms and calls the behaviours' handlers, in that order.
 */
#include "platform/physics/physics_scene.h"

#include "platform/core/log.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {

PhysicsScene::PhysicsScene(Scene&) : world_(std::make_unique<PhysicsWorld>()) {}

// Components may outlive the world, so their handles are zeroed: a later onLiveChanged then has
// nothing to remove. Ids whose component is already gone find nothing and are skipped.
PhysicsScene::~PhysicsScene() {
    colliders_.forEach([](ColliderId, ObjectId id) {
        if (auto* c = static_cast<Collider*>(Object::find(id))) c->handle_ = 0;
    });
    bodies_.forEach([](BodyId, ObjectId id) {
        if (auto* b = static_cast<Rigidbody*>(Object::find(id))) b->handle_ = 0;
    });
}

Collider* PhysicsScene::collider(ColliderId id) const {
    const ObjectId* o = colliders_.find(id);
    return o ? static_cast<Collider*>(Object::find(*o)) : nullptr;
}

Rigidbody* PhysicsScene::body(BodyId id) const {
    const ObjectId* o = bodies_.find(id);
    return o ? static_cast<Rigidbody*>(Object::find(*o)) : nullptr;
}

// A walk over the object's few components, by their type table: cheaper than a table by object
// id, which would hold a slot for every object and component id the scene ever made.
bool PhysicsScene::inWorld(const GameObject& go) {
    const TypeInfo& collider = Collider::staticType();
    const TypeInfo& body = Rigidbody::staticType();
    for (const Component* c : go.components()) {
        const TypeInfo& t = c->type();
        if (t.isA(collider) && static_cast<const Collider*>(c)->handle_) return true;
        if (t.isA(body) && static_cast<const Rigidbody*>(c)->handle_) return true;
    }
    return false;
}

Pose PhysicsScene::poseOf(const GameObject& go) const {
    const Transform& t = go.transform();
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

void PhysicsScene::objectMoved(GameObject& object) {
    // Moves made by writeBack are ignored, since the world already holds those poses.
    if (writingBack_ || !inWorld(object)) return;
    moved_.push_back(object.id());
    // While time stands still nothing syncs: keep the list from growing with the frames.
    if (moved_.size() > 64 + 4 * (colliders_.size() + bodies_.size())) {
        // With 8 colliders and 2 bodies the limit is 64 + 4 * 10 = 104, so the 105th entry sorts
        // the list, which brings equal ids together for unique to drop.
        std::sort(moved_.begin(), moved_.end());
        moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
    }
}

void PhysicsScene::addCollider(Collider& c) {
    if (c.handle_) return;
    GameObject& go = c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    // A rigid body not yet in the world has handle 0, which makes the collider static; addBody
    // adds it again once the body is there.
    BodyId body = rb ? rb->handle_ : 0;
    c.handle_ = world_->addCollider(c.shape(), poseOf(go), body);
    colliders_.emplace(c.handle_, c.id());
}

void PhysicsScene::removeCollider(Collider& c) {
    if (!c.handle_) return;
    world_->removeCollider(c.handle_);
    colliders_.erase(c.handle_);
    c.handle_ = 0;
}

void PhysicsScene::reshapeCollider(Collider& c) {
    // The pose counts only for a static collider. For one on a body the world ignores it and
    // rebuilds the body's compound shape.
    if (c.handle_) world_->setCollider(c.handle_, c.shape(), poseOf(c.gameObject()));
}

void PhysicsScene::addBody(Rigidbody& b) {
    if (b.handle_) return;
    GameObject& go = b.gameObject();
    b.handle_ = world_->addBody(poseOf(go), b.mass_);
    world_->setVelocity(b.handle_, b.velocity_);
    world_->setUseGravity(b.handle_, b.useGravity_);
    // Turning kinematic on zeroes the velocity set above, so a kinematic body starts at rest
    // whatever velocity_ holds.
    world_->setKinematic(b.handle_, b.isKinematic_);
    world_->setFreezeRotation(b.handle_, b.freezeRotation_);
    world_->setDrag(b.handle_, b.drag_);
    bodies_.emplace(b.handle_, b.id());
    // Colliders already on the object were static until now: they move with the body from here.
    for (Collider* c : go.getComponents<Collider>())
        if (c->handle_) {
            // The world fixes a collider's owner when it is added, so changing it takes a removal
            // and a new handle. The world forgets the old handle's pairs, and an overlap that goes
            // on is reported as Enter again.
            removeCollider(*c);
            addCollider(*c);
        }
}

void PhysicsScene::removeBody(Rigidbody& b) {
    if (!b.handle_) return;
    GameObject& go = b.gameObject();
    // Read while the handle is still valid, so that a later addBody resumes with the speed the
    // simulation had reached.
    b.mass_ = world_->mass(b.handle_);
    b.velocity_ = world_->velocity(b.handle_);
    std::vector<Collider*> attached;
    for (Collider* c : go.getComponents<Collider>())
        if (c->handle_) {
            // Done here, before the body goes: the world's removeBody would drop these colliders
            // too, but leave their components with handles it no longer knows.
            removeCollider(*c);
            attached.push_back(c);
        }
    world_->removeBody(b.handle_);
    bodies_.erase(b.handle_);
    // Must be zero before the colliders return, as addCollider reads it to choose between body and
    // static. On an inactive object they stay out.
    b.handle_ = 0;
    for (Collider* c : attached)
        if (go.activeInHierarchy()) addCollider(*c);
}

void PhysicsScene::syncMoved() {
    if (moved_.empty()) return;
    std::vector<ObjectId> ids;
    ids.swap(moved_);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (ObjectId id : ids) {
        auto* go = static_cast<GameObject*>(Object::find(id)); // only objects are listed
        if (!go) continue;
        Pose pose = poseOf(*go);
        if (auto* rb = go->getComponent<Rigidbody>(); rb && rb->handle_)
            world_->setBodyPose(rb->handle_, pose);
        // Colliders on a body in the world are skipped: the body's pose carries them, and
        // setCollider would rebuild the compound shape for nothing.
        for (Collider* c : go->getComponents<Collider>())
            if (c->handle_ && !(c->attachedRigidbody() && c->attachedRigidbody()->handle_))
                world_->setCollider(c->handle_, c->shape(), pose);
    }
}

void PhysicsScene::writeBack() {
    writingBack_ = true;
    std::vector<BodyId> ids;
    ids.reserve(bodies_.size());
    bodies_.forEach([&](BodyId id, ObjectId) { ids.push_back(id); }); // ascending
    for (BodyId id : ids) {
        Rigidbody* rb = body(id);
        // A kinematic body follows its transform through syncMoved, so nothing is written back to
        // it.
        if (!rb || rb->isKinematic_) continue;
        Pose p = world_->bodyPose(id);
        Transform& t = rb->transform();
        t.setPosition(p.position);
        t.setRotation(p.rotation);
    }
    writingBack_ = false;
}

// An object without behaviours (a tail cube) costs a walk over its few components and nothing
// more. Types are told apart by their type table, which is cheaper than a cast per component.
template <class F> void PhysicsScene::toLiveBehaviours(GameObject& go, F&& f) {
    const TypeInfo& behaviour = Behaviour::staticType();
    // Takes the buffer out of the member, so a nested call made by a handler starts with a list of
    // its own instead of overwriting this one. Its capacity is handed back at the end.
    std::vector<Behaviour*> list = std::move(handlers_);
    list.clear();
    for (Component* c : go.components())
        if (c->type().isA(behaviour)) list.push_back(static_cast<Behaviour*>(c));
    // Handlers may add components to the object: the list is a snapshot.
    for (Behaviour* b : list)
        if (b->started() && b->isLive()) f(*b);
    handlers_ = std::move(list);
}

void PhysicsScene::dispatch() {
    // Copies: handlers may add or remove colliders.
    std::vector<TriggerEvent> triggers = world_->triggerEvents();
    std::vector<ContactEvent> contacts = world_->contactEvents();
    for (const TriggerEvent& e : triggers) {
        Collider* trig = collider(e.trigger);
        Collider* other = collider(e.other);
        // A handler of an earlier event may have removed either side, so handles are looked up
        // anew for each event.
        if (!trig || !other) continue;
        auto send = [&](Collider& self, Collider& arg) {
            toLiveBehaviours(self.gameObject(), [&](Behaviour& b) {
                if (e.kind == TriggerEvent::Enter)
                    b.OnTriggerEnter(arg);
                else if (e.kind == TriggerEvent::Stay)
                    b.OnTriggerStay(arg);
                else
                    b.OnTriggerExit(arg);
            });
        };
        send(*trig, *other);
        // The first side's handlers may have removed one of the pair; then the other side is not
        // told.
        if (collider(e.trigger) && collider(e.other)) send(*other, *trig);
    }
    for (const ContactEvent& e : contacts) {
        Collider* a = collider(e.a);
        Collider* b = collider(e.b);
        if (!a || !b) continue;
        auto send = [&](Collider& self, Collider& arg, Vector3 normal, Vector3 relVel) {
            Collision col{arg, arg.gameObject(), arg.attachedRigidbody(), e.point, normal, relVel};
            toLiveBehaviours(self.gameObject(), [&](Behaviour& beh) {
                if (e.kind == ContactEvent::Enter)
                    beh.OnCollisionEnter(col);
                else
                    beh.OnCollisionExit(col);
            });
        };
        // The event's normal points from b towards a, and its velocity is b's minus a's, so each
        // side gets a normal towards itself and the other's velocity relative to its own. With a
        // on top of a static b and moving at (0, -3, 0), a is told (0, 1, 0) and (0, 3, 0), and b
        // the negatives. An Exit carries zeros.
        send(*a, *b, e.normal, e.relativeVelocity);
        if (collider(e.a) && collider(e.b)) send(*b, *a, -e.normal, -e.relativeVelocity);
    }
}

void PhysicsScene::step(float dt) {
    // First, so the simulation starts from where the scene has put its objects.
    syncMoved();
    world_->step(dt);
    for (BodyId id : world_->restedBodies())
        if (Rigidbody* rb = body(id))
            Log::warning("physics: " + rb->gameObject().path() +
                         " reached a position or speed that is not a finite number; it is put to rest "
                         "where it was before (said once for each body)");
    // Before dispatch, so handlers see this step's transforms; moves they make wait for the next
    // sync.
    writeBack();
    dispatch();
}

bool PhysicsScene::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const {
    // Pending moves go in first, so the ray meets objects where their transforms are now, even
    // between steps. That changes the world and moved_, hence the cast.
    const_cast<PhysicsScene*>(this)->syncMoved();
    auto h = world_->raycast(origin, direction, maxDistance, true);
    if (!h) return false;
    // Written only on a hit. The world normalizes the direction, so the distance is in world units
    // whatever its length.
    if (hit) *hit = RaycastHit{collider(h->collider), h->point, h->normal, h->distance};
    return true;
}

} // namespace lr
