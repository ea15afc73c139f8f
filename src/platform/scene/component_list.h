#pragma once
// An object's components besides its transform (which the object holds itself), in the order
// they were added. The usual few (a collider and a renderer: a tail block) sit inside the object,
// so an object with up to two of them makes no allocation for its list; a third moves the list to
// the heap, where it doubles as it grows. The list holds pointers; the object owns what they
// point to. ComponentView reads the transform and the list as one sequence.
//
// The count comes last and the capacity is one byte, a power of two over the inline count: the
// three bytes after it are the list's tail padding, which an owner declaring the list
// [[no_unique_address]] may fill with small fields of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace lr {

class Component;

class ComponentList {
  public:
    static constexpr std::uint32_t kInline = 2;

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
        if (size_ == capacity()) grow();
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
    bool onHeap() const { return heapShift_ != 0; }
    std::uint32_t capacity() const { return kInline << heapShift_; }
    Component** data() { return onHeap() ? heap_ : inline_; }
    Component* const* data() const { return onHeap() ? heap_ : inline_; }
    void grow() {
        auto* bigger = new Component*[std::size_t{capacity()} * 2];
        std::copy(data(), data() + size_, bigger);
        if (onHeap()) delete[] heap_;
        heap_ = bigger;
        ++heapShift_;
    }

    union {
        Component* inline_[kInline]{};
        Component** heap_;
    };
    std::uint32_t size_ = 0;
    std::uint8_t heapShift_ = 0; // the capacity is kInline << heapShift_
};

// One component, then a list: an object's transform and its other components, in order. Items
// are read by value, so nothing can hold a reference into a view that has gone.
class ComponentView {
  public:
    ComponentView(Component* first, std::span<Component* const> rest) : first_(first), rest_(rest) {}

    class iterator {
      public:
        using value_type = Component*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const ComponentView* view, std::size_t at) : view_(view), at_(at) {}
        Component* operator*() const { return (*view_)[at_]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

      private:
        const ComponentView* view_ = nullptr;
        std::size_t at_ = 0;
    };

    std::size_t size() const { return rest_.size() + 1; }
    Component* operator[](std::size_t i) const { return i ? rest_[i - 1] : first_; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

  private:
    Component* first_;
    std::span<Component* const> rest_;
};

} // namespace lr
