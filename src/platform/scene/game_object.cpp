/*
 * Keeps one node of the scene tree: its links to parent and children, its tag, its active flag and
 * the components it owns. Whether components are live depends on the active flags of the whole
 * parent chain, so switching an object walks up to learn the state and then down to report a
 * change. Tag changes and new components are also passed to the scene's indexes. The destructor
 * deletes components but not children.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {

GameObject::GameObject(Scene& scene, ObjectName n) : name(std::move(n)), sceneSlot_(scene.slot()) {
    // The transform is a member and never passes through addComponent, so its owner is set here.
    transform_.owner_ = this;
}

// The transform is a member and goes last, after every component that might still look at it.
GameObject::~GameObject() {
    for (Component* c : components_.items())
        delete c;
}

const std::vector<GameObject*>& GameObject::children() const {
    static const std::vector<GameObject*> none;
    return children_ ? *children_ : none;
}

std::vector<GameObject*>& GameObject::childList() {
    if (!children_) children_ = std::make_unique<std::vector<GameObject*>>();
    return *children_;
}

void GameObject::setTag(std::string_view tag) { setTag(internTag(tag)); }

// Interned tags compare by handle. The new tag is stored before the scene is told, and the old one
// goes along so that the index can tell both.
void GameObject::setTag(Tag tag) {
    if (tag == tag_) return;
    Tag old = tag_;
    tag_ = tag;
    scene().indexTag(*this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Under an inactive parent the flag changes but the hierarchy state is false before and after, so
// no component hears of it.
void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool before = activeInHierarchy();
    active_ = active;
    if (activeInHierarchy() != before) propagateLive(!before);
}

// Reaches only what really changes: a disabled behaviour is passed over, and so is a child whose
// own flag is off, with its whole subtree, since it was not live before either.
void GameObject::propagateLive(bool live) {
    for (Component* c : components()) {
        if (auto* b = c->asBehaviour()) {
            if (b->enabled()) b->liveChanged(live);
        } else {
            c->onLiveChanged(live);
        }
    }
    // Walks a copy, because a callback that adds or moves children would invalidate iterators into
    // the real list.
    for (GameObject* child : std::vector<GameObject*>(children()))
        if (child->active_) child->propagateLive(live);
}

std::string GameObject::path() const {
    std::string p;
    for (const GameObject* o = this; o; o = o->parent_)
        p = "/" + o->name + p;
    return p;
}

// Takes one path part per turn: "A/B" looks for "A", then leaves "B" for the next turn. The first
// child with a matching name wins, with no return to a later namesake. An empty path gives this
// object itself.
GameObject* GameObject::findChild(std::string_view rel) const {
    const GameObject* cur = this;
    while (!rel.empty()) {
        auto slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children())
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

// The order matters: the owner is set before init runs, and init fills the fields before the scene
// indexes the component, onAttach runs and it goes live. The live state is read after onAttach, so
// a switch made there counts.
Component& GameObject::addComponent(const TypeInfo& type, const std::function<void(Component&)>& init) {
    if (!type.create) throw std::logic_error("cannot create a component of abstract type " + type.name);
    std::unique_ptr<Component> c = type.create();
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(c.release());
    if (init) init(ref);
    scene().indexComponent(ref, true);
    ref.onAttach();
    bool live = activeInHierarchy();
    if (auto* b = ref.asBehaviour()) {
        if (live && b->enabled()) b->liveChanged(true);
    } else if (live) {
        ref.onLiveChanged(true);
    }
    return ref;
}

// A null parent means the object belongs in the scene's root list. It leaves one list and joins
// the end of the other, so it sits in exactly one.
void GameObject::setParentLink(GameObject* parent) {
    if (parent_ == parent) return;
    auto leave = [this](auto& from) { from.erase(std::remove(from.begin(), from.end(), this), from.end()); };
    if (parent_)
        leave(parent_->childList());
    else
        leave(scene().roots_);
    parent_ = parent;
    if (parent_)
        parent_->childList().push_back(this);
    else
        scene().roots_.push_back(this);
}

// Hands ownership to the caller. The transform is refused because it lives inside this object and
// cannot be deleted alone.
std::unique_ptr<Component> GameObject::detachComponent(Component& c) {
    if (&c == &transform_ || !components_.erase(&c)) return nullptr;
    return std::unique_ptr<Component>(&c);
}

} // namespace lr
