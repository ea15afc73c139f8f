/*
 * Stores a game object's position, rotation and scale relative to its parent, and works out world
 * values on each call by walking up the parents. The world setters convert their argument with the
 * parent's current placement and pass it to the local setters. Each write ends in changed(), which
 * tells the scene about this object and everything below it.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(Transform)

void Transform::describe(TypeBuilder<Transform>& t) {
    // Going through the accessors means a value written by name reaches changed(), which a direct
    // write to the member would skip.
    t.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .means("Position relative to the parent")
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .means("Rotation relative to the parent, in degrees about x, y and z")
        .property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .means("Size factor on each axis, relative to the parent")
        .property("position", &Transform::position, &Transform::setPosition)
        .means("Position in the world")
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .means("Rotation in the world, in degrees about x, y and z");
}

namespace {
// A divisor closer than 1e-12 to zero gives 0 on that axis instead of infinity or NaN: (4, 6, 2)
// by (2, 0, 1) is (2, 0, 2).
Vector3 divide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return std::fabs(y) < 1e-12f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
} // namespace

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    changed();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    changed();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? scaled(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vector3 p) {
    Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    Transform* par = parent();
    setLocalRotation(par ? par->rotation().inverse() * q : q);
}

Vector3 Transform::transformPoint(Vector3 local) const {
    return position() + rotation() * scaled(lossyScale(), local);
}

// Undoes transformPoint in reverse order. With position (10, 0, 0), no rotation and scale 2, local
// (1, 0, 0) maps to (12, 0, 0) and back.
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::translate(Vector3 v, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * v : v));
}

// Self multiplies on the right, turning about the object's own axes; World multiplies on the left.
void Transform::rotate(Vector3 e, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::euler(e));
    else
        setRotation(Quaternion::euler(e) * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (dir.length() < 1e-6f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    // Read before the link changes, since these walk up through the old parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    gameObject().setParentLink(newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        // Written straight to the members so that changed() runs once, after all three are set.
        localPosition_ = newParent ? newParent->inverseTransformPoint(pos) : pos;
        localRotation_ = newParent ? (newParent->rotation().inverse() * rot).normalized() : rot;
        localScale_ = newParent ? divide(scale, newParent->lossyScale()) : scale;
    }
    changed();
    // The new parent can switch the object's active state; !wasActive is the state it has now.
    if (gameObject().activeInHierarchy() != wasActive) gameObject().propagateLive(!wasActive);
}

void Transform::changed() {
    GameObject& go = gameObject();
    go.scene().transformChanged(go);
    for (GameObject* c : go.children())
        c->transform().changed();
}

} // namespace lr
