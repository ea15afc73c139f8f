/*
 * Carries the state of collider components into their scene's PhysicsScene. A non-zero handle_
 * means the collider is in the world; going live or being enabled puts it there, and the reverse
 * takes it out. The shape setters store first and notify second, because the scene reads the new
 * values back through shape().
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(Collider)
LR_DEFINE_COMPONENT(BoxCollider)

void Collider::describe(TypeBuilder<Collider>& t) {
    t.property("enabled", &Collider::enabled, &Collider::setEnabled)
        .means("Whether the collider takes part in physics")
        .property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .means("Reports overlaps without pushing anything back");
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.property("size", &BoxCollider::size, &BoxCollider::setSize)
        .means("Width, height and depth of the box, before the object's scale")
        .property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .means("Middle of the box relative to the object");
}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    return hasOwner() ? gameObject().getComponent<Rigidbody>() : nullptr;
}

// Leaving tests the handle, not enabled_: a collider already out, or told so by a dropped
// PhysicsScene, must not call of(), which would make the service anew.
void Collider::onLiveChanged(bool live) {
    if (live && enabled_) PhysicsScene::of(scene()).addCollider(*this);
    if (!live && handle_) PhysicsScene::of(scene()).removeCollider(*this);
}

void Collider::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Off a live object only the flag changes; onLiveChanged reads it later.
    if (!hasOwner() || !gameObject().activeInHierarchy()) return;
    if (e)
        PhysicsScene::of(scene()).addCollider(*this);
    else if (handle_)
        PhysicsScene::of(scene()).removeCollider(*this);
}

void Collider::setIsTrigger(bool t) {
    isTrigger_ = t;
    shapeChanged();
}

// Without a handle there is nothing to update, as addCollider reads shape() afresh.
void Collider::shapeChanged() {
    if (handle_) PhysicsScene::of(scene()).reshapeCollider(*this);
}

void BoxCollider::setSize(Vector3 s) {
    size_ = s;
    shapeChanged();
}

void BoxCollider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

BoxShape BoxCollider::shape() const { return BoxShape{size_, center_, isTrigger()}; }

Transform& Collision::transform() const { return gameObject.transform(); }

bool Physics::Raycast(const Scene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                      RaycastHit* hit) {
    // Looks the service up without making one: a scene without physics has no hits, and `hit`
    // stays untouched.
    const PhysicsScene* physics = scene.findService<PhysicsScene>();
    return physics && physics->raycast(origin, direction, maxDistance, hit);
}

} // namespace lr
