#pragma once
// Objects or components in creation order, for the scene's tag and type indexes. A new one is
// the newest, so adding it is an append; taking one out leaves a hole that a later pass closes,
// so taking out many costs what they are, not what the list holds. A slot is one word: the item,
// or for a hole the sequence it had (odd, so it cannot be mistaken for an item's address). Slots
// sit in a deque: growing adds a block and never copies the list, so a scene of 100,000 objects
// does not stop a frame to move them all.
#include <algorithm>
#include <cstdint>
#include <deque>

namespace lr {

template <class T> class SequenceList {
  public:
    void insert(T* item) {
        std::uint64_t seq = item->sequence();
        if (slots_.empty() || seqOf(slots_.back()) < seq) {
            slots_.push_back(slotOf(item));
        } else {
            auto at = find(seq);
            if (at != slots_.end() && seqOf(*at) == seq) {
                if (!isHole(*at)) return;
                *at = slotOf(item);
                --holes_;
            } else {
                slots_.insert(at, slotOf(item));
            }
        }
    }

    void erase(const T* item) {
        std::uint64_t seq = item->sequence();
        auto at = find(seq);
        if (at == slots_.end() || *at != slotOf(item)) return;
        if (at + 1 == slots_.end()) {
            slots_.pop_back();
        } else {
            *at = (seq << 1) | 1;
            ++holes_;
        }
        if (holes_ > 32 && holes_ * 2 > slots_.size()) compact();
    }

    std::size_t size() const { return slots_.size() - holes_; }
    bool empty() const { return size() == 0; }

    // Calls f(item) in creation order; f must not add to or take from this list.
    template <class F> void forEach(F&& f) const {
        for (Slot s : slots_)
            if (!isHole(s)) f(itemOf(s));
    }

  private:
    using Slot = std::uintptr_t;
    static_assert(alignof(T) > 1, "an item's address must be even");
    static Slot slotOf(const T* item) { return reinterpret_cast<Slot>(item); }
    static bool isHole(Slot s) { return s & 1; }
    static T* itemOf(Slot s) { return reinterpret_cast<T*>(s); }
    static std::uint64_t seqOf(Slot s) { return isHole(s) ? s >> 1 : itemOf(s)->sequence(); }
    typename std::deque<Slot>::iterator find(std::uint64_t seq) {
        return std::lower_bound(slots_.begin(), slots_.end(), seq,
                                [](Slot s, std::uint64_t v) { return seqOf(s) < v; });
    }
    void compact() {
        std::erase_if(slots_, [](Slot s) { return isHole(s); });
        holes_ = 0;
    }
    std::deque<Slot> slots_;
    std::size_t holes_ = 0;
};

} // namespace lr
