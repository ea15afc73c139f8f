#pragma once
// Values keyed by sequential ids (objects, colliders, bodies), stored in fixed-size pages indexed
// by id. A look-up is two loads; growing adds a page and never moves or rehashes what is there,
// so a course that lays one object a frame never pays for a rehash of everything laid before.
// A page whose values are all erased is freed, unless it is the one the newest id went to.
#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace lr {

template <class T, std::size_t PageBits = 10> class DenseTable {
  public:
    static constexpr std::size_t kPageSize = std::size_t{1} << PageBits;

    // Puts a value at `id`, replacing any there.
    template <class... Args> T& emplace(std::size_t id, Args&&... args) {
        std::size_t p = id >> PageBits;
        if (p >= pages_.size()) pages_.resize(p + 1);
        if (!pages_[p]) pages_[p] = std::make_unique<Page>();
        Page& page = *pages_[p];
        std::size_t slot = id & (kPageSize - 1);
        if (!page.present[slot]) {
            page.present[slot] = true;
            ++page.live;
            ++size_;
        }
        newest_ = p;
        page.values[slot] = T(std::forward<Args>(args)...);
        return page.values[slot];
    }

    T* find(std::size_t id) {
        std::size_t p = id >> PageBits;
        if (p >= pages_.size() || !pages_[p]) return nullptr;
        Page& page = *pages_[p];
        std::size_t slot = id & (kPageSize - 1);
        return page.present[slot] ? &page.values[slot] : nullptr;
    }
    const T* find(std::size_t id) const { return const_cast<DenseTable*>(this)->find(id); }
    bool contains(std::size_t id) const { return find(id) != nullptr; }

    void erase(std::size_t id) {
        std::size_t p = id >> PageBits;
        if (p >= pages_.size() || !pages_[p]) return;
        Page& page = *pages_[p];
        std::size_t slot = id & (kPageSize - 1);
        if (!page.present[slot]) return;
        page.present[slot] = false;
        page.values[slot] = T();
        --size_;
        if (--page.live == 0 && p != newest_) pages_[p].reset();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Calls f(id, value) for every value, in ascending id order; f must not add or erase.
    template <class F> void forEach(F&& f) {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (!pages_[p] || !pages_[p]->live) continue;
            Page& page = *pages_[p];
            for (std::size_t s = 0; s < kPageSize; ++s)
                if (page.present[s]) f((p << PageBits) | s, page.values[s]);
        }
    }
    template <class F> void forEach(F&& f) const {
        const_cast<DenseTable*>(this)->forEach([&](std::size_t id, T& v) { f(id, std::as_const(v)); });
    }

  private:
    struct Page {
        std::array<T, kPageSize> values{};
        std::bitset<kPageSize> present;
        std::size_t live = 0;
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::size_t newest_ = 0;
    std::size_t size_ = 0;
};

} // namespace lr
