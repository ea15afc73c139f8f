#include "platform/physics/physics_scene.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace lr {

PhysicsScene::PhysicsScene(Scene& scene) : scene_(scene), world_(std::make_unique<PhysicsWorld>()) {}
PhysicsScene::~PhysicsScene() = default;

Pose PhysicsScene::poseOf(const GameObject& go) const {
    const Transform& t = go.transform();
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

void PhysicsScene::objectMoved(GameObject& object) {
    if (writingBack_ || !tracked_.count(object.id())) return;
    moved_.push_back(object.id());
    // While time stands still nothing syncs: keep the list from growing with the frames.
    if (moved_.size() > 64 + 4 * tracked_.size()) {
        std::sort(moved_.begin(), moved_.end());
        moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
    }
}

void PhysicsScene::addCollider(Collider& c) {
    if (c.handle_) return;
    GameObject& go = c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    BodyId body = rb ? rb->handle_ : 0;
    c.handle_ = world_->addCollider(c.shape(), poseOf(go), body);
    colliders_[c.handle_] = Ref<Collider>(&c);
    ++tracked_[go.id()];
}

void PhysicsScene::removeCollider(Collider& c) {
    if (!c.handle_) return;
    world_->removeCollider(c.handle_);
    colliders_.erase(c.handle_);
    c.handle_ = 0;
    auto it = tracked_.find(c.gameObject().id());
    if (it != tracked_.end() && --it->second <= 0) tracked_.erase(it);
}

void PhysicsScene::addBody(Rigidbody& b) {
    if (b.handle_) return;
    GameObject& go = b.gameObject();
    b.handle_ = world_->addBody(poseOf(go), b.mass_);
    world_->setVelocity(b.handle_, b.velocity_);
    world_->setUseGravity(b.handle_, b.useGravity_);
    world_->setKinematic(b.handle_, b.isKinematic_);
    world_->setFreezeRotation(b.handle_, b.freezeRotation_);
    world_->setDrag(b.handle_, b.drag_);
    bodies_[b.handle_] = Ref<Rigidbody>(&b);
    ++tracked_[go.id()];
    // Colliders already on the object were static until now: they move with the body from here.
    for (Collider* c : go.getComponents<Collider>())
        if (c->handle_) {
            removeCollider(*c);
            addCollider(*c);
        }
}

void PhysicsScene::removeBody(Rigidbody& b) {
    if (!b.handle_) return;
    GameObject& go = b.gameObject();
    b.mass_ = world_->mass(b.handle_);
    b.velocity_ = world_->velocity(b.handle_);
    std::vector<Collider*> attached;
    for (Collider* c : go.getComponents<Collider>())
        if (c->handle_) {
            removeCollider(*c);
            attached.push_back(c);
        }
    world_->removeBody(b.handle_);
    bodies_.erase(b.handle_);
    b.handle_ = 0;
    auto it = tracked_.find(go.id());
    if (it != tracked_.end() && --it->second <= 0) tracked_.erase(it);
    for (Collider* c : attached)
        if (go.activeInHierarchy()) addCollider(*c);
}

Collider* PhysicsScene::collider(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.get();
}

void PhysicsScene::syncMoved() {
    if (moved_.empty()) return;
    std::vector<ObjectId> ids;
    ids.swap(moved_);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (ObjectId id : ids) {
        auto* go = dynamic_cast<GameObject*>(Object::find(id));
        if (!go) continue;
        Pose pose = poseOf(*go);
        if (auto* rb = go->getComponent<Rigidbody>(); rb && rb->handle_) world_->setBodyPose(rb->handle_, pose);
        for (Collider* c : go->getComponents<Collider>())
            if (c->handle_ && !(c->attachedRigidbody() && c->attachedRigidbody()->handle_)) world_->setColliderPose(c->handle_, pose);
    }
}

void PhysicsScene::writeBack() {
    writingBack_ = true;
    std::vector<BodyId> ids;
    ids.reserve(bodies_.size());
    for (auto& [id, ref] : bodies_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (BodyId id : ids) {
        Rigidbody* rb = bodies_[id].get();
        if (!rb || rb->isKinematic_) continue;
        Pose p = world_->bodyPose(id);
        Transform& t = rb->transform();
        t.setPosition(p.position);
        t.setRotation(p.rotation);
    }
    writingBack_ = false;
}

namespace {
template <class F>
void toLiveBehaviours(GameObject& go, F&& f) {
    std::vector<Behaviour*> list = go.getComponents<Behaviour>();
    for (Behaviour* b : list)
        if (b->started() && b->isLive()) f(*b);
}
}  // namespace

void PhysicsScene::dispatch() {
    // Copies: handlers may add or remove colliders.
    std::vector<TriggerEvent> triggers = world_->triggerEvents();
    std::vector<ContactEvent> contacts = world_->contactEvents();
    for (const TriggerEvent& e : triggers) {
        Collider* trig = collider(e.trigger);
        Collider* other = collider(e.other);
        if (!trig || !other) continue;
        auto send = [&](Collider& self, Collider& arg) {
            toLiveBehaviours(self.gameObject(), [&](Behaviour& b) {
                if (e.kind == TriggerEvent::Enter) b.OnTriggerEnter(arg);
                else if (e.kind == TriggerEvent::Stay) b.OnTriggerStay(arg);
                else b.OnTriggerExit(arg);
            });
        };
        send(*trig, *other);
        if (collider(e.trigger) && collider(e.other)) send(*other, *trig);
    }
    for (const ContactEvent& e : contacts) {
        Collider* a = collider(e.a);
        Collider* b = collider(e.b);
        if (!a || !b) continue;
        auto send = [&](Collider& self, Collider& arg, Vector3 normal, Vector3 relVel) {
            Collision col{&arg, &arg.gameObject(), arg.attachedRigidbody(), e.point, normal, relVel};
            toLiveBehaviours(self.gameObject(), [&](Behaviour& beh) {
                if (e.kind == ContactEvent::Enter) beh.OnCollisionEnter(col);
                else beh.OnCollisionExit(col);
            });
        };
        send(*a, *b, e.normal, e.relativeVelocity);
        if (collider(e.a) && collider(e.b)) send(*b, *a, -e.normal, -e.relativeVelocity);
    }
}

void PhysicsScene::step(float dt) {
    syncMoved();
    world_->step(dt);
    writeBack();
    dispatch();
}

bool PhysicsScene::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const {
    const_cast<PhysicsScene*>(this)->syncMoved();
    auto h = world_->raycast(origin, direction, maxDistance, true);
    if (!h) return false;
    if (hit) *hit = RaycastHit{collider(h->collider), h->point, h->normal, h->distance};
    return true;
}

}  // namespace lr
