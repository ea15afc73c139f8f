#pragma once
// Objects or components in creation order, for the scene's tag and type indexes. A new one is
// the newest, so adding it is an append; taking one out leaves a hole that a later pass closes,
// so taking out many costs what they are, not what the list holds. A slot is two words where a
// tree node was five. Slots sit in a deque: growing adds a block and never copies the list, so a
// scene of 100,000 objects does not stop a frame to move them all.
#include <algorithm>
#include <cstdint>
#include <deque>

namespace lr {

template <class T> class SequenceList {
  public:
    void insert(T* item) {
        std::uint64_t seq = item->sequence();
        if (slots_.empty() || slots_.back().seq < seq) {
            slots_.push_back({seq, item});
        } else {
            auto at = find(seq);
            if (at != slots_.end() && at->seq == seq) {
                if (at->item) return;
                at->item = item;
                --holes_;
            } else {
                slots_.insert(at, {seq, item});
            }
        }
    }

    void erase(const T* item) {
        auto at = find(item->sequence());
        if (at == slots_.end() || at->item != item) return;
        if (at + 1 == slots_.end()) {
            slots_.pop_back();
        } else {
            at->item = nullptr;
            ++holes_;
        }
        if (holes_ > 32 && holes_ * 2 > slots_.size()) compact();
    }

    std::size_t size() const { return slots_.size() - holes_; }
    bool empty() const { return size() == 0; }

    // Calls f(item) in creation order; f must not add to or take from this list.
    template <class F> void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.item) f(s.item);
    }

  private:
    struct Slot {
        std::uint64_t seq;
        T* item; // null: a hole
    };
    typename std::deque<Slot>::iterator find(std::uint64_t seq) {
        return std::lower_bound(slots_.begin(), slots_.end(), seq,
                                [](const Slot& s, std::uint64_t v) { return s.seq < v; });
    }
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.item; });
        holes_ = 0;
    }
    std::deque<Slot> slots_;
    std::size_t holes_ = 0;
};

} // namespace lr
