#pragma once
// Grid cell key -> value, in one flat array with linear probing. A node map chases a pointer
// for every cell when it rehashes, and at a few thousand cells that stalled a frame; this one's
// rehash walks an array in order.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lr {

template <class T> class CellMap {
  public:
    T* find(std::uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    const T* find(std::uint64_t key) const { return const_cast<CellMap*>(this)->find(key); }

    // The value at `key`, made empty if there was none. Adding may move the others.
    T& operator[](std::uint64_t key) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        std::size_t i = home(key);
        while (slots_[i].used && slots_[i].key != key)
            i = next(i);
        Slot& s = slots_[i];
        if (!s.used) {
            s.used = true;
            s.key = key;
            ++size_;
        }
        return s.value;
    }

    void erase(std::uint64_t key) {
        if (slots_.empty()) return;
        std::size_t i = home(key);
        while (slots_[i].used && slots_[i].key != key)
            i = next(i);
        if (!slots_[i].used) return;
        // Moves later members of the run back into the gap, so no probe stops short of its key.
        for (std::size_t j = next(i);; j = next(j)) {
            if (!slots_[j].used) break;
            std::size_t h = home(slots_[j].key);
            bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (between) continue;
            slots_[i].key = slots_[j].key;
            slots_[i].value = std::move(slots_[j].value);
            i = j;
        }
        slots_[i] = Slot{};
        --size_;
    }

    std::size_t size() const { return size_; }

    // Calls f(key, value) for every cell, in no particular order.
    template <class F> void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.used) f(s.key, s.value);
    }

  private:
    struct Slot {
        std::uint64_t key = 0;
        bool used = false;
        T value{};
    };
    std::size_t home(std::uint64_t k) const {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<std::size_t>(k) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        size_ = 0;
        for (Slot& s : old)
            if (s.used) (*this)[s.key] = std::move(s.value);
    }
    std::vector<Slot> slots_; // a power of two long, at most three quarters used
    std::size_t size_ = 0;
};

} // namespace lr
