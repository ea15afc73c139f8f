/*
 * Keeps a body's settings in step with the physics world. Each setter stores the value in the
 * component and, while the handle is nonzero, passes it on to the world too. Mass and velocity are
 * read back from the world during that time, since simulation changes the velocity; the other
 * getters return the stored setting. Going live or leaving hands the component to its scene's
 * PhysicsScene.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_scene.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

template <> struct EnumNames<ForceMode> {
    static std::vector<std::string> names() { return {"Force", "Impulse", "VelocityChange", "Acceleration"}; }
};

LR_DEFINE_COMPONENT(Rigidbody)

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    // Bound to accessors rather than fields, so a write through a property is clamped and reaches
    // a live body.
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .means("Weight in kilograms; heavier bodies push lighter ones")
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .means("Speed and direction in units a second")
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .means("Whether gravity pulls the body down")
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
        .means("Moved only by its Transform, never by forces or contacts")
        .property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
        .means("Keeps contacts from turning the body")
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .means("How quickly the body slows down by itself");
}

Rigidbody::~Rigidbody() = default;

namespace {
// Null when the handle is 0; callers dereference the result unchecked, so they must test the
// handle first.
PhysicsWorld* worldOf(const Rigidbody& b) {
    return b.handle() ? &PhysicsScene::of(b.scene()).world() : nullptr;
}
} // namespace

float Rigidbody::mass() const { return handle_ ? worldOf(*this)->mass(handle_) : mass_; }
void Rigidbody::setMass(float m) {
    // The comparison also fails for NaN, so 0, -5 and NaN all become 1e-7 and the mass stays
    // positive.
    mass_ = m > 1e-7f ? m : 1e-7f;
    if (handle_) worldOf(*this)->setMass(handle_, mass_);
}

Vector3 Rigidbody::velocity() const { return handle_ ? worldOf(*this)->velocity(handle_) : velocity_; }
void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    if (handle_) worldOf(*this)->setVelocity(handle_, v);
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    if (handle_) worldOf(*this)->setUseGravity(handle_, g);
}
void Rigidbody::setIsKinematic(bool k) {
    isKinematic_ = k;
    if (handle_) worldOf(*this)->setKinematic(handle_, k);
}
void Rigidbody::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (handle_) worldOf(*this)->setFreezeRotation(handle_, f);
}
void Rigidbody::setDrag(float d) {
    drag_ = d < 0 ? 0 : d;
    if (handle_) worldOf(*this)->setDrag(handle_, drag_);
}

// Nothing is stored here: a force added while the handle is 0 is dropped, not applied later.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (handle_) worldOf(*this)->addForce(handle_, force, mode);
}

// Leaving without a handle does nothing, as there is no body to remove.
void Rigidbody::onLiveChanged(bool live) {
    if (live)
        PhysicsScene::of(scene()).addBody(*this);
    else if (handle_)
        PhysicsScene::of(scene()).removeBody(*this);
}

} // namespace lr
