#pragma once
// Every scene object and component is an Object with a process-unique id. References between
// them are weak: a Ref looks its target up by id, so a destroyed target reads as absent and a
// stale reference can never reach freed memory.
//
// An object takes an even id. A part made inside another object (a game object's transform)
// takes the odd id after its whole's and is found through the whole: the registry keeps one slot
// for the two.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

namespace lr {

using ObjectId = std::uint64_t; // 0 is "no object"

class GameObject;
struct TypeInfo;
bool typeIsA(const TypeInfo& type, const TypeInfo& base);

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
    // A component's registered type; null for a game object.
    virtual const TypeInfo* objectType() const { return nullptr; }

    // Objects and components come from size-class pools (object_pool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    // The unsized form: clang declares the sized global delete only with -fsized-deallocation.
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
        ::operator delete(p, a);
    }

  protected:
    struct PartOf {
        const Object& whole;
    };
    // A part of `whole`, made inside it and gone with it.
    explicit Object(PartOf p);
    // The part made inside this object, if it has one.
    virtual Object* part() { return nullptr; }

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
        Object* o = Object::find(id_);
        return o ? cast(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

  private:
    // Told apart by the type table rather than a cast: a game object has none, and a component
    // class declared with LR_COMPONENT is exactly the classes its table is, or derives from.
    static T* cast(Object* o) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return o->objectType() ? nullptr : static_cast<T*>(o);
        } else if constexpr (requires { typename T::ThisType; }) {
            if constexpr (std::is_same_v<typename T::ThisType, T>) {
                const TypeInfo* t = o->objectType();
                return t && typeIsA(*t, T::staticType()) ? static_cast<T*>(o) : nullptr;
            } else {
                return dynamic_cast<T*>(o);
            }
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    ObjectId id_ = 0;
};

} // namespace lr
