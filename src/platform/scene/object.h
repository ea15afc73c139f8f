#pragma once
// Every scene object and component is an Object with a process-unique id. References between
// them are weak: a Ref looks its target up by id, so a destroyed target reads as absent and a
// stale reference can never reach freed memory.
#include <cstddef>
#include <cstdint>
#include <new>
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

    // Objects and components come from size-class pools (object_pool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
        ::operator delete(p, size, a);
    }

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
