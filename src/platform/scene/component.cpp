/*
 * Ties a component to its owning object and a behaviour to its scene. A change of liveness passes
 * through liveChanged, which queues the start step or ends the routines before telling the
 * component's own hook. Invokes are handed to the scene, while routines stay in a list here that
 * resumeDueRoutines walks. The accessors that go through the owner need one to be set.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

Component::~Component() = default;

const TypeInfo& Component::staticType() {
    static const TypeInfo& info = registerType<Component, void>("Component");
    return info;
}
const TypeInfo& Component::type() const { return staticType(); }
void Component::describe(TypeBuilder<Component>&) {}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view t) const { return owner_->compareTag(t); }
Scene& Component::scene() const { return owner_->scene(); }

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

const TypeInfo& Behaviour::staticType() {
    static const TypeInfo& info = registerType<Behaviour, Component>("Behaviour");
    return info;
}
const TypeInfo& Behaviour::type() const { return staticType(); }
void Behaviour::describe(TypeBuilder<Behaviour>& t) {
    t.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled)
        .means("Whether the behaviour runs its updates");
}

namespace {
// Registers the type during static initialisation rather than at its first use.
[[maybe_unused]] const bool kRegisteredBase = (Behaviour::staticType(), true);
}

void Behaviour::setEnabled(bool e) {
    if (e == enabled_) return;
    // Liveness is compared, not the flag: enabling a behaviour on an inactive object stores the
    // flag but notifies nobody.
    bool before = isLive();
    enabled_ = e;
    bool after = isLive();
    if (before != after) liveChanged(after);
}

// The owner is checked before gameObject() dereferences it.
bool Behaviour::isLive() const { return enabled_ && hasOwner() && gameObject().activeInHierarchy(); }

void Behaviour::liveChanged(bool live) {
    // Once started, a behaviour that goes live again is not queued for a second start.
    if (live && !started_) scene().queueStart(*this);
    if (!live) StopAllCoroutines();
    onLiveChanged(live);
}

void Behaviour::Invoke(std::string_view name, float seconds) { scene().scheduleInvoke(*this, name, seconds); }
void Behaviour::CancelInvoke(std::string_view name) { scene().cancelInvoke(*this, name); }
void Behaviour::CancelInvoke() { scene().cancelInvoke(*this, {}); }
bool Behaviour::IsInvoking(std::string_view name) const { return scene().isInvoking(*this, name); }

void Behaviour::StartCoroutine(Routine routine) {
    if (routine.done()) return;
    if (!isLive())
        return; // an inactive behaviour starts no routine: it would run while nothing else of it does
    if (!routines_) routines_ = std::make_unique<std::list<Routine>>();
    routines_->push_back(std::move(routine));
    scene().noteRoutines(*this);
}

void Behaviour::StopAllCoroutines() {
    if (!routines_) return;
    if (resuming_) {
        // Clearing now would destroy the routine being run and invalidate the iterator
        // resumeDueRoutines holds.
        stopRequested_ = true; // a routine stopped its own behaviour: clear once it has suspended
        return;
    }
    routines_->clear();
}

bool Behaviour::resumeDueRoutines(double time, long frame) {
    if (!routines_) return false;
    resuming_ = true;
    // A routine started by one resumed here joins the end of the list, so this same pass reaches
    // it.
    for (auto it = routines_->begin(); it != routines_->end() && !stopRequested_;) {
        if (it->due(time, frame)) it->resume();
        it = it->done() ? routines_->erase(it) : std::next(it);
    }
    resuming_ = false;
    // The stop put off during the pass takes effect here and also drops routines started after it
    // was requested.
    if (stopRequested_) {
        stopRequested_ = false;
        routines_->clear();
    }
    return !routines_->empty();
}

} // namespace lr
