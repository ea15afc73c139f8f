#pragma once
// A scene object: a name, a tag, an active state, a place in the hierarchy and its components.
// Its transform is part of it, and its next few components are listed inside it: a plain
// object (a tail block, say) costs one allocation for itself and one for each other component.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_list.h"
#include "platform/scene/object_name.h"
#include "platform/scene/scene_slots.h"
#include "platform/scene/tag_table.h"
#include "platform/scene/transform.h"

namespace lr {

class Scene;
struct TypeInfo;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, ObjectName name);
    ~GameObject() override;

    ObjectName name;

    const std::string& tag() const { return *tag_; }
    void setTag(std::string_view tag);
    bool compareTag(std::string_view t) const { return *tag_ == t; }
    Tag internedTag() const { return tag_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return const_cast<Transform&>(transform_); }
    Scene& scene() const { return scene_slots::at(sceneSlot_); }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const;
    // "/Root/Child/Grandchild"
    std::string path() const;
    // A descendant by a path relative to this object ("Child/Grandchild").
    GameObject* findChild(std::string_view relPath) const;
    bool isDescendantOf(const GameObject& other) const;
    bool pendingDestroy() const { return pendingDestroy_; }

    // `init` sets fields before the component is attached and goes live.
    Component& addComponent(const TypeInfo& type, const std::function<void(Component&)>& init = {});
    template <class T> T& addComponent() { return static_cast<T&>(addComponent(T::staticType())); }
    template <class T> T* getComponent() const {
        if constexpr (std::is_base_of_v<T, Transform>)
            if (auto* t = dynamic_cast<T*>(&transform())) return t;
        for (Component* c : components_.items())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : components())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (GameObject* c : children())
            if (auto* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Transform first, then the others in the order they were added.
    ComponentView components() const { return {&transform(), components_.items()}; }

  private:
    friend class Scene;
    friend class Transform;
    void setParentLink(GameObject* parent);
    void setTag(Tag tag);
    std::vector<GameObject*>& childList(); // made on the first child
    Object* part() override { return &transform_; }
    void propagateLive(bool live);
    std::unique_ptr<Component> detachComponent(Component& c);
    Tag tag_ = untaggedTag();
    GameObject* parent_ = nullptr;
    std::unique_ptr<std::vector<GameObject*>> children_; // null until the first child
    // The flags and the scene's slot sit in the component list's tail padding.
    [[no_unique_address]] ComponentList components_;
    bool active_ : 1 = true;
    bool pendingDestroy_ : 1 = false;
    bool cloned_ : 1 = false; // made by Scene::instantiate, counted against its limit
    std::uint16_t sceneSlot_;
    Transform transform_{PartOf{*this}};
};

// Switches a referenced object on or off; a reference to nothing (unset, or destroyed) is skipped.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

} // namespace lr
