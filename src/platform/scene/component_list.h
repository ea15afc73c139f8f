#pragma once
// An object's components, in the order they were added. The usual few sit inside the object, so
// an object with up to four components makes no allocation for its list; a fifth moves the list
// to the heap, where it grows like a vector. The list holds pointers; the object owns what they
// point to.
#include <algorithm>
#include <cstdint>
#include <span>

namespace lr {

class Component;

class ComponentList {
  public:
    static constexpr std::uint32_t kInline = 4;

    ComponentList() = default;
    ~ComponentList() {
        if (onHeap()) delete[] heap_;
    }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    std::span<Component* const> items() const { return {data(), size_}; }
    std::uint32_t size() const { return size_; }
    Component* operator[](std::uint32_t i) const { return data()[i]; }

    void push_back(Component* c) {
        if (size_ == capacity_) grow();
        data()[size_++] = c;
    }
    // Takes `c` out, keeping the others in order; false when it is not in the list.
    bool erase(const Component* c) {
        Component** d = data();
        Component** at = std::find(d, d + size_, c);
        if (at == d + size_) return false;
        std::copy(at + 1, d + size_, at);
        --size_;
        return true;
    }

  private:
    bool onHeap() const { return capacity_ > kInline; }
    Component** data() { return onHeap() ? heap_ : inline_; }
    Component* const* data() const { return onHeap() ? heap_ : inline_; }
    void grow() {
        auto* bigger = new Component*[capacity_ * 2];
        std::copy(data(), data() + size_, bigger);
        if (onHeap()) delete[] heap_;
        heap_ = bigger;
        capacity_ *= 2;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    union {
        Component* inline_[kInline]{};
        Component** heap_;
    };
};

} // namespace lr
