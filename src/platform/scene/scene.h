#pragma once
// A loaded scene owns its objects. It keeps the indexes that look-ups rely on (by tag, by
// component type), the behaviours in scene order, and the work deferred to the end of the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/sequence_list.h"

namespace lr {

class Behaviour;
class Scene;

// A server's state for one scene (the physics world, say). The scene makes it on first use and
// tells it what changes; a server hears of the scene only through these hooks. A scene that
// goes drops its services before its objects, so a service lets go of its components whole
// (the physics world tells them they are out of it) instead of one at a time.
class SceneService {
  public:
    virtual ~SceneService() = default;
    // An object's transform changed, or one above it did.
    virtual void objectMoved(GameObject&) {}
};

struct BySequence {
    bool operator()(const Object* a, const Object* b) const { return a->sequence() < b->sequence(); }
};

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;
};

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // This scene's place among the live scenes (scene_slots.h).
    std::uint16_t slot() const { return slot_; }
    int buildIndex() const { return buildIndex_; }

    // The scene's render settings: fog, and the ambient light.
    FogSettings fog;
    Color ambientLight{0.4f, 0.4f, 0.4f, 1};

    GameObject& createObject(ObjectName name, GameObject* parent = nullptr);
    // A copy of `source` and everything below it; references inside the copy point into the copy.
    // Null once the scene holds kMaxClonedObjects objects made by cloning: a template that clones
    // itself would otherwise double the scene every frame. The first refusal is logged.
    GameObject* instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& source);
    static constexpr std::size_t kMaxClonedObjects = 100000;
    std::size_t clonedObjectCount() const { return clonedObjects_; }
    // Takes effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // A deque: a course lays its tail as roots, and growing one never copies the list.
    const std::deque<GameObject*>& roots() const { return roots_; }
    // An object by its path ("/Level/Crowns/Crown1"); inactive objects are found too.
    GameObject* find(std::string_view path) const;

    // All active objects that carry `tag`, in scene order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    std::size_t countWithTag(std::string_view tag) const;
    // Components of a type (or derived), in scene order. Only those on active objects unless asked.
    std::vector<Component*> findComponents(const TypeInfo& type, bool includeInactive = false) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        auto all = findComponents(T::staticType(), includeInactive);
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : findComponents(T::staticType(), includeInactive))
            out.push_back(static_cast<T*>(c));
        return out;
    }

    // The scene's state of a server (S derives from SceneService and is made from the scene).
    template <class S> S& service() {
        if (S* s = findService<S>()) return *s;
        return static_cast<S&>(addService(&serviceKey<S>, std::make_unique<S>(*this)));
    }
    // Null until something asked for it.
    template <class S> S* findService() const {
        for (const auto& [key, s] : services_)
            if (key == &serviceKey<S>) return static_cast<S*>(s.get());
        return nullptr;
    }

    // --- used by the frame loop and the platform's components ---
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    std::vector<Behaviour*> takePendingStarts();
    void queueStart(Behaviour& b);
    void applyDestroys();
    std::size_t objectCount() const { return objectCount_; }

    struct PendingInvoke {
        double due;
        std::uint64_t seq;
        Ref<Behaviour> target;
        std::string name;
    };
    void scheduleInvoke(Behaviour& b, std::string_view name, float seconds);
    void cancelInvoke(const Behaviour& b, std::string_view name); // empty name: all of them
    bool isInvoking(const Behaviour& b, std::string_view name) const;
    // Runs the invokes that are due at `time`, in order of due time then scheduling.
    void runDueInvokes(double time);
    void runDueRoutines(double time, long frame);
    void noteRoutines(Behaviour& b);

    // Called by a transform that changed; the services hear of it.
    void transformChanged(GameObject& object) {
        for (auto& entry : services_)
            entry.second->objectMoved(object);
    }

  private:
    friend class GameObject;
    // One address per service type: its key among the scene's services.
    template <class S> static constexpr char serviceKey = 0;
    SceneService& addService(const void* key, std::unique_ptr<SceneService> service);

    // Moves `o` in the tag index from `oldTag` (null: it was in none) to its tag.
    void indexTag(GameObject& o, Tag oldTag);
    void unindexTag(GameObject& o);
    // Untagged objects, which are most of them, are in no list: they are looked for by a walk.
    template <class F> void forEachUntagged(F&& f) const;
    // Every object carrying `tag`, active or not, in scene order.
    template <class F> void forEachWithTag(std::string_view tag, F&& f) const;
    void indexComponent(Component& c, bool add);
    void destroyNow(GameObject& o);
    bool mayClone(const GameObject& source);

    std::string name_;
    int buildIndex_;
    std::uint16_t slot_;
    // The scene owns its roots, and every object owns its children: an object is held by its
    // place in the hierarchy and nowhere else.
    std::deque<GameObject*> roots_;
    std::size_t objectCount_ = 0;
    std::unordered_map<Tag, SequenceList<GameObject>> byTag_;
    std::map<const TypeInfo*, SequenceList<Component>> byType_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::multimap<std::pair<double, std::uint64_t>, PendingInvoke> invokes_;
    std::uint64_t invokeSeq_ = 0;
    std::vector<Ref<Behaviour>> withRoutines_;
    std::vector<std::pair<const void*, std::unique_ptr<SceneService>>> services_;
    std::size_t clonedObjects_ = 0; // live objects made by instantiate
    bool cloneLimitReported_ = false;
};

} // namespace lr
