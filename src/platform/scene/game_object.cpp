#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string_view tag) { setTag(internTag(tag)); }

void GameObject::setTag(Tag tag) {
    if (tag == tag_) return;
    Tag old = tag_;
    tag_ = tag;
    scene_->indexTag(*this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool before = activeInHierarchy();
    active_ = active;
    if (activeInHierarchy() != before) propagateLive(!before);
}

void GameObject::propagateLive(bool live) {
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (b->enabled()) b->liveChanged(live);
        } else {
            c->onLiveChanged(live);
        }
    }
    for (GameObject* child : std::vector<GameObject*>(children_))
        if (child->active_) child->propagateLive(live);
}

std::string GameObject::path() const {
    std::string p;
    for (const GameObject* o = this; o; o = o->parent_)
        p = "/" + o->name + p;
    return p;
}

GameObject* GameObject::findChild(std::string_view rel) const {
    const GameObject* cur = this;
    while (!rel.empty()) {
        auto slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

Component& GameObject::addComponent(const TypeInfo& type, const std::function<void(Component&)>& init) {
    if (!type.create) throw std::logic_error("cannot create a component of abstract type " + type.name);
    std::unique_ptr<Component> c = type.create();
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (init) init(ref);
    scene_->indexComponent(ref, true);
    ref.onAttach();
    bool live = activeInHierarchy();
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
        if (live && b->enabled()) b->liveChanged(true);
    } else if (live) {
        ref.onLiveChanged(true);
    }
    return ref;
}

void GameObject::setParentLink(GameObject* parent) {
    if (parent_ == parent) return;
    auto leave = [this](auto& from) { from.erase(std::remove(from.begin(), from.end(), this), from.end()); };
    if (parent_)
        leave(parent_->children_);
    else
        leave(scene_->roots_);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
}

std::unique_ptr<Component> GameObject::detachComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

} // namespace lr
