/*
 * Owns a scene's objects through their places in the hierarchy, and keeps indexes of them by tag
 * and by component type for look-ups. Objects enter through createObject, which instantiate also
 * uses for its copies, and leave through destroyNow, which takes them out of the indexes before
 * freeing them. destroy only queues its target; applyDestroys does the work later. Starts, invokes
 * and routines hold Ref handles to behaviours, resolved when their turn comes, so one that is gone
 * by then is passed over.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/type_info.h"

namespace lr {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), slot_(scene_slots::claim(*this)) {}

Scene::~Scene() {
    // The services go whole, first: the physics world tells its colliders and bodies they are
    // out of it, so the objects below leave nothing to take out of it one at a time.
    services_.clear();
    // Last first: each root then leaves the end of the list, which costs nothing.
    while (!roots_.empty())
        destroyNow(*roots_.back());
    scene_slots::release(slot_);
}

GameObject& Scene::createObject(ObjectName name, GameObject* parent) {
    // Until the release below, the unique_ptr frees the object should adding it to a list throw.
    // Afterwards the list holds a plain pointer, and destroyNow is what deletes it.
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    owned->parent_ = parent;
    if (parent)
        parent->childList().push_back(owned.get());
    else
        roots_.push_back(owned.get());
    ++objectCount_;
    return *owned.release(); // owned by its place in the hierarchy from here
}

SceneService& Scene::addService(const void* key, std::unique_ptr<SceneService> service) {
    services_.emplace_back(key, std::move(service));
    return *services_.back().second;
}

// ---- look-ups ----

GameObject* Scene::find(std::string_view path) const {
    // The leading slash is optional: "/Door/Lock" and "Door/Lock" both look for a root "Door" and
    // pass "Lock" to its findChild.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name, so when the rest of the path is not under this one the search
        // goes on to the next.
        if (GameObject* g = r->findChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

// Untagged objects are kept out of byTag_, so they are found by walking the whole hierarchy, at a
// cost that grows with the scene and not with the matches.
template <class F> void Scene::forEachUntagged(F&& f) const {
    std::vector<GameObject*> untagged;
    std::vector<GameObject*> walk(roots_.begin(), roots_.end());
    while (!walk.empty()) {
        GameObject* o = walk.back();
        walk.pop_back();
        if (o->tag_ == untaggedTag()) untagged.push_back(o);
        walk.insert(walk.end(), o->children().begin(), o->children().end());
    }
    // The stack gives out children last first, so the order is restored before the callback sees
    // them.
    std::sort(untagged.begin(), untagged.end(), BySequence{});
    for (GameObject* o : untagged)
        f(o);
}

template <class F> void Scene::forEachWithTag(std::string_view tag, F&& f) const {
    // A tag that comes back null, or has no entry in the index, visits nothing.
    Tag t = findTag(tag);
    if (t == untaggedTag()) {
        forEachUntagged(f);
    } else if (auto it = byTag_.find(t); t && it != byTag_.end()) {
        it->second.forEach(f);
    }
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachWithTag(tag, [&](GameObject* o) {
        if (o->activeInHierarchy()) out.push_back(o);
    });
    return out;
}

std::size_t Scene::countWithTag(std::string_view tag) const {
    std::size_t n = 0;
    forEachWithTag(tag, [&](GameObject* o) { n += o->activeInHierarchy(); });
    return n;
}

std::vector<Component*> Scene::findComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    // The index is keyed by a component's exact type, so a search for a base type has to test
    // every key. Matches may then come from several lists, which the sort below merges into one
    // order.
    for (auto& [t, list] : byType_) {
        if (!t->isA(type)) continue;
        list.forEach([&](Component* c) {
            if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(c);
        });
    }
    std::sort(out.begin(), out.end(), BySequence{});
    return out;
}

// Expects o.tag_ to hold the new tag already, which is why the old one is passed in. Either may be
// the untagged tag, which has no entry to erase or insert.
void Scene::indexTag(GameObject& o, Tag oldTag) {
    if (oldTag && oldTag != untaggedTag()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) it->second.erase(&o);
    }
    if (o.tag_ != untaggedTag()) byTag_[o.tag_].insert(&o);
}

void Scene::unindexTag(GameObject& o) {
    if (o.tag_ == untaggedTag()) return;
    auto it = byTag_.find(o.tag_);
    if (it != byTag_.end()) it->second.erase(&o);
}

void Scene::indexComponent(Component& c, bool add) {
    if (&c.type() == &Transform::staticType()) return; // every object has one; nobody looks them up
    const TypeInfo* t = &c.type();
    if (add) {
        byType_[t].insert(&c);
        if (auto* b = c.asBehaviour()) behaviours_.push_back(b);
    } else {
        auto it = byType_.find(t);
        if (it != byType_.end()) it->second.erase(&c);
        if (auto* b = c.asBehaviour()) {
            // An empty name matches every name in cancelInvoke, so all the behaviour's waiting
            // invokes go with it.
            cancelInvoke(*b, {});
            behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b), behaviours_.end());
        }
    }
}

// ---- cloning ----

namespace {
// Replaces the ids found in the map, in a single reference or in lists nested to any depth. An id
// not in the map is left alone, which keeps references to things outside the copied hierarchy.
void remapRefs(FieldValue& v, const std::unordered_map<ObjectId, ObjectId>& map) {
    if (v.is<RefValue>()) {
        auto it = map.find(v.as<RefValue>().id);
        if (it != map.end()) v = FieldValue(RefValue{it->second});
    } else if (v.is<FieldList>()) {
        // The list is copied out, changed and put back whole.
        FieldList list = v.as<FieldList>();
        for (FieldValue& e : list)
            remapRefs(e, map);
        v = FieldValue(std::move(list));
    }
}

std::size_t hierarchySize(const GameObject& o) {
    std::size_t n = 1;
    for (const GameObject* child : o.children())
        n += hierarchySize(*child);
    return n;
}
} // namespace

bool Scene::mayClone(const GameObject& source) {
    // The source's whole hierarchy is counted before anything is made, so a copy is made whole or
    // not at all. One below the limit, a single object still fits but an object with a child is
    // refused. destroyNow lowers the count, so cloning can go on once copies are gone.
    if (clonedObjects_ + hierarchySize(source) <= kMaxClonedObjects) return true;
    if (!cloneLimitReported_)
        Log::warning("scene " + name_ + ": " + source.name + " not cloned: the scene holds " +
                     std::to_string(clonedObjects_) + " objects made by cloning, and " +
                     std::to_string(kMaxClonedObjects) +
                     " is the most it keeps; it stops growing (a template that clones itself?)");
    cloneLimitReported_ = true;
    return false;
}

GameObject* Scene::instantiate(const GameObject& source) {
    return instantiate(source, source.transform().position(), source.transform().rotation());
}

GameObject* Scene::instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    // Callers must expect null here when the clone limit is reached.
    if (!mayClone(source)) return nullptr;
    std::unordered_map<ObjectId, ObjectId> map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Objects first, the copy's root held inactive so nothing goes live half-built.
    GameObject& root = createObject(source.name + "(Clone)", parent);
    root.active_ = false;
    std::vector<std::pair<const GameObject*, GameObject*>> objects{{&source, &root}};
    // The list grows as it is walked, so this goes by index and copies each pair out: push_back
    // may move the elements and would leave an iterator or reference dangling. Parents come before
    // their children, so dst exists when its children are created.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto [src, dst] = objects[i];
        map[src->id()] = dst->id();
        dst->cloned_ = true;
        ++clonedObjects_;
        // Children can take their own flag at once, since the inactive root above them holds them
        // back. The root gets its flag at the very end.
        if (dst != &root) dst->active_ = src->active_;
        dst->setTag(src->tag_);
        for (GameObject* child : src->children())
            objects.push_back({child, &createObject(child->name, dst)});
    }
    for (auto [src, dst] : objects) {
        const Transform& st = src->transform();
        Transform& dt = dst->transform();
        dt.localPosition_ = st.localPosition_;
        dt.localRotation_ = st.localRotation_;
        dt.localScale_ = st.localScale_;
        for (const Component* from : src->components()) {
            // The new object already has its Transform, so the source's is not added again; only
            // its id is mapped, for references that point at it.
            if (from == &st) {
                map[from->id()] = dt.id();
                continue;
            }
            // Reference fields are left out here, as they may point at a part that is not copied
            // yet, such as a component on a later child. They are filled in once the map is
            // complete.
            Component& to = dst->addComponent(from->type(), [from](Component& fresh) {
                for (const FieldInfo* f : from->type().allFields())
                    if (!f->type.holdsRef()) f->set(fresh, f->get(*from));
                from->copyExtraTo(fresh);
            });
            map[from->id()] = to.id();
            pairs.push_back({from, &to});
        }
    }
    // References inside the copy now point into the copy; others stay as they were.
    for (auto [from, to] : pairs)
        for (const FieldInfo* f : from->type().allFields())
            if (f->type.holdsRef()) {
                // Read from the source, because the copy's reference fields were skipped above and
                // do not hold its values.
                FieldValue v = f->get(*from);
                remapRefs(v, map);
                f->set(*to, v);
            }

    Transform& rt = root.transform();
    // These replace the position and rotation copied from the source; the local scale stays as
    // copied, and so is relative to the new parent.
    rt.setPosition(position);
    rt.setRotation(rotation);
    root.active_ = source.active_;
    // Only now, with fields, references and place all set, may the copy go live. An inactive
    // source, or an inactive parent, gives a copy that stays out of play for now.
    if (root.activeInHierarchy()) root.propagateLive(true);
    return &root;
}

// ---- destruction ----

void Scene::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.push_back(Ref<GameObject>(&object));
}

void Scene::destroy(Component& component) {
    if (&component.type() == &Transform::staticType()) {
        Log::warning("a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    destroyComponents_.push_back(Ref<Component>(&component));
}

void Scene::applyDestroys() {
    // The callbacks below may destroy more, so this goes on until both queues are empty. Each
    // round moves the queues out first: new requests then land in the emptied lists and do not
    // disturb the loop over the current ones.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Ref<Component>& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            bool live = owner.activeInHierarchy();
            // A behaviour hears that it is no longer live only if it was live, which takes an
            // active object and its own enabled flag. Other components go by the object alone.
            // Either way this comes before onDestroy.
            if (auto* b = c->asBehaviour()) {
                if (live && b->enabled()) b->liveChanged(false);
            } else if (live) {
                c->onLiveChanged(false);
            }
            c->onDestroy();
            indexComponent(*c, false);
            owner.detachComponent(*c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        // A parent destroyed earlier in the batch takes its children with it, so a queued child's
        // handle may be empty by now.
        for (Ref<GameObject>& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

void Scene::destroyNow(GameObject& o) {
    // Children go first, and from a copy of the list, since each one erases itself from the real
    // list as it goes.
    for (GameObject* child : std::vector<GameObject*>(o.children()))
        destroyNow(*child);
    bool live = o.activeInHierarchy();
    for (Component* c : o.components()) {
        if (auto* b = c->asBehaviour()) {
            if (live && b->enabled()) b->liveChanged(false);
        } else if (live) {
            c->onLiveChanged(false);
        }
        c->onDestroy();
        indexComponent(*c, false);
    }
    auto leave = [&o](auto& siblings) {
        // Searched from the back, where the destructor's and most recent objects are. A reverse
        // iterator's base lies one past its element, hence the step: for the last of three
        // siblings, pos.base() is the end and next(pos).base() is that third element.
        auto pos = std::find(siblings.rbegin(), siblings.rend(), &o);
        if (pos != siblings.rend()) siblings.erase(std::next(pos).base());
    };
    if (o.parent_)
        leave(o.parent_->childList());
    else
        leave(roots_);
    unindexTag(o);
    // Gives the object's place under the clone limit back.
    if (o.cloned_) --clonedObjects_;
    --objectCount_;
    delete &o;
}

// ---- starts, invokes and routines ----

void Scene::queueStart(Behaviour& b) { pendingStart_.push_back(Ref<Behaviour>(&b)); }

std::vector<Behaviour*> Scene::takePendingStarts() {
    std::vector<Behaviour*> out;
    for (Ref<Behaviour>& r : pendingStart_) {
        Behaviour* b = r.get();
        // started_ lets a behaviour through once, even if it was queued twice. One that is not
        // live now leaves the queue unstarted and has to be queued again to get its start.
        if (b && !b->started_ && b->isLive()) {
            b->started_ = true;
            out.push_back(b);
        }
    }
    pendingStart_.clear();
    std::sort(out.begin(), out.end(), BySequence{});
    return out;
}

void Scene::scheduleInvoke(Behaviour& b, std::string_view name, float seconds) {
    // A negative delay counts as zero. The sequence number keeps invokes due at the same moment in
    // the order they were asked for: at time 10, delays of 2, 2 and -1 give the keys (12, 1), (12,
    // 2) and (10, 3), so the third runs first and the other two follow in order.
    double due = Time::time() + std::max(0.0f, seconds);
    std::uint64_t seq = ++invokeSeq_;
    invokes_.emplace(std::make_pair(due, seq),
                     PendingInvoke{due, seq, Ref<Behaviour>(&b), std::string(name)});
}

void Scene::cancelInvoke(const Behaviour& b, std::string_view name) {
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        bool match = it->second.target.id() == b.id() && (name.empty() || it->second.name == name);
        it = match ? invokes_.erase(it) : std::next(it);
    }
}

bool Scene::isInvoking(const Behaviour& b, std::string_view name) const {
    for (auto& [key, inv] : invokes_)
        if (inv.target.id() == b.id() && (name.empty() || inv.name == name)) return true;
    return false;
}

void Scene::runDueInvokes(double time) {
    while (!invokes_.empty() && invokes_.begin()->first.first <= time) {
        // Taken out of the map before the call, because the step may schedule or cancel invokes
        // itself. One it adds that is already due by `time` runs in this same call.
        PendingInvoke inv = std::move(invokes_.begin()->second);
        invokes_.erase(invokes_.begin());
        Behaviour* b = inv.target.get();
        // An invoke that comes due while its object is inactive is dropped, not put off. The
        // behaviour's own enabled flag is not asked.
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        const OperationInfo* op = b->type().operation(inv.name);
        // An invoke carries a name and no arguments, so only an operation without parameters can
        // be called.
        if (!op || !op->params.empty()) {
            Log::warning("Invoke: " + b->type().name + " has no step named " + inv.name);
            continue;
        }
        op->call(*b, {});
    }
}

void Scene::noteRoutines(Behaviour& b) {
    Ref<Behaviour> r(&b);
    // Each behaviour is listed once, however many routines it starts.
    if (std::find(withRoutines_.begin(), withRoutines_.end(), r) == withRoutines_.end())
        withRoutines_.push_back(r);
}

void Scene::runDueRoutines(double time, long frame) {
    // Walked as a copy, since a resumed routine may start others and so add to withRoutines_
    // meanwhile. A behaviour stays listed for as long as resumeDueRoutines returns true.
    std::vector<Ref<Behaviour>> current = withRoutines_;
    std::vector<Ref<Behaviour>> keep;
    for (Ref<Behaviour>& r : current) {
        Behaviour* b = r.get();
        if (b && b->resumeDueRoutines(time, frame)) keep.push_back(r);
    }
    // Routines started while these ran were noted in withRoutines_; keep them too.
    for (Ref<Behaviour>& r : withRoutines_)
        if (std::find(current.begin(), current.end(), r) == current.end()) keep.push_back(r);
    withRoutines_ = std::move(keep);
}

} // namespace lr
