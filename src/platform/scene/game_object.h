#pragma once
// A scene object: a name, a tag, an active state, a place in the hierarchy and its components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/tag_table.h"
#include "platform/scene/transform.h"

namespace lr {

class Scene;
struct TypeInfo;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;

    const std::string& tag() const { return *tag_; }
    void setTag(std::string_view tag);
    bool compareTag(std::string_view t) const { return *tag_ == t; }
    Tag internedTag() const { return tag_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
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
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (auto* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    void setParentLink(GameObject* parent);
    void setTag(Tag tag);
    void propagateLive(bool live);
    std::unique_ptr<Component> detachComponent(Component& c);
    Scene* scene_;
    Tag tag_ = untaggedTag();
    bool active_ = true;
    bool pendingDestroy_ = false;
    std::uint32_t slot_ = 0; // place in the scene's list of objects
    bool cloned_ = false;    // made by Scene::instantiate, counted against its limit
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

// Switches a referenced object on or off; a reference to nothing (unset, or destroyed) is skipped.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

} // namespace lr
