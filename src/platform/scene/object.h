#pragma once
// Every scene object and component is an Object with a process-unique id. References between
// them are weak: a Ref looks its target up by id, so a destroyed target reads as absent and a
// stale reference can never reach freed memory.
#include <cstdint>
#include <string>

namespace lr {

using ObjectId = std::uint64_t; // 0 is "no object"

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Order of creation: runs are repeatable because steps follow it.
    std::uint64_t sequence() const { return id_; }

    static Object* find(ObjectId id);

  private:
    ObjectId id_;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : 0) {}

    T* get() const {
        if (!id_) return nullptr;
        return dynamic_cast<T*>(Object::find(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

  private:
    ObjectId id_ = 0;
};

} // namespace lr
