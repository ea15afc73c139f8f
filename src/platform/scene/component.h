#pragma once
// Components hang on game objects. Behaviours are the components with steps: the frame loop
// calls them in the order set down in runtime/engine.h.
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"

namespace lr {

class GameObject;
class Transform;
class Behaviour;
class Scene;
struct TypeInfo;
class Collider;
struct Collision;
class Routine;
template <class T> class TypeBuilder;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;
    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const;
    const TypeInfo* objectType() const final { return &type(); }
    static void describe(TypeBuilder<Component>& t);

    GameObject& gameObject() const { return *owner_; }
    bool hasOwner() const { return owner_ != nullptr; }
    Transform& transform() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;
    Scene& scene() const;

    // Called by the scene right after the component is attached and its fields are set.
    virtual void onAttach() {}
    // Called when the object becomes live or stops being live (activation, enabling, destroy).
    virtual void onLiveChanged(bool) {}
    // Called once, right before the component is destroyed.
    virtual void onDestroy() {}
    // Copies this component's state into `copy` (a fresh component of the same type) when an
    // object is cloned; the field table copies the declared fields, this the rest.
    virtual void copyExtraTo(Component&) const {}
    // This component as a behaviour, or null: the scene asks it of every component it indexes,
    // attaches or destroys, more cheaply than a dynamic_cast would answer.
    virtual Behaviour* asBehaviour() { return nullptr; }

  protected:
    explicit Component(PartOf p) : Object(p) {}

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class Behaviour : public Component {
  public:
    Behaviour(); // out of line: the routine list's type is complete only in component.cpp
    ~Behaviour() override;
    static const TypeInfo& staticType();
    const TypeInfo& type() const override;
    static void describe(TypeBuilder<Behaviour>& t);
    Behaviour* asBehaviour() final { return this; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Active in the hierarchy and enabled: only live behaviours get steps and handlers.
    bool isLive() const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Calls the operation `name` of this behaviour after `seconds` of game time.
    void Invoke(std::string_view name, float seconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Starts a timed routine owned by this behaviour; it ends with the behaviour.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    bool started() const { return started_; }

    // Frame loop: runs the routines that are due; false when none is left.
    bool resumeDueRoutines(double time, long frame);
    // Called when the behaviour starts or stops getting steps.
    void liveChanged(bool live);

  private:
    friend class Scene;
    friend class Engine;
    bool enabled_ = true;
    bool started_ = false;
    bool resuming_ = false;
    bool stopRequested_ = false;
    std::unique_ptr<std::list<Routine>>
        routines_; // made on first use; a list, so starting one while others run moves nothing
};

} // namespace lr
